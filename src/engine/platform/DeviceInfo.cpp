/*
 * Answers each hardware query from Linux itself: sysinfo, sysconf and small text files under /etc,
 * /var and /sys. Memory and processor count are read afresh on each call unless an override is
 * set, while the model and the machine id are kept from the first call. The device identifier
 * starts from the machine id, or from a random id in the data folder, and passes through a fixed
 * prefix and SHA-256 to become hex text.
 */
#include "engine/platform/DeviceInfo.h"

#include <fmt/format.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <sys/sysinfo.h>
#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/Paths.h"

namespace {
// Presence decides, not the value: an override of 0 is still reported as 0.
std::optional<int> gMemoryOverride, gProcessorOverride;

std::string Trimmed(std::string s) {
    const auto first = s.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    return s.substr(first, s.find_last_not_of(" \t\r\n") - first + 1);
}

std::string FirstLineOf(const char* path) {
    auto text = AtomicFile::Read(path);
    // Without a newline, find gives npos and the whole text is taken. A file with no text to read
    // and a blank first line both come back empty, so callers need only one check.
    return text ? Trimmed(text->substr(0, text->find('\n'))) : std::string();
}

std::string Hex(const unsigned char* bytes, size_t n) {
    std::string s;
    // Two digits per byte, leading zero kept: 10 becomes "0a".
    for (size_t i = 0; i < n; ++i) s += fmt::format("{:02x}", bytes[i]);
    return s;
}

std::string Sha256Hex(const std::string& text) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int n = 0;
    EVP_Digest(text.data(), text.size(), digest, &n, EVP_sha256(), nullptr);
    return Hex(digest, n);
}

// The machine's own id, from systemd or D-Bus; hashed by the caller so the raw id never leaves.
std::string MachineId() {
    for (const char* path : {"/etc/machine-id", "/var/lib/dbus/machine-id"})
        if (std::string id = FirstLineOf(path); !id.empty()) return id;
    return {};
}

// Machines without a machine id (some containers) get a random one kept beside the saves, which
// is all the identifier has to stay stable for.
std::string StoredRandomId() {
    const std::string path = Paths::InData("device-id");
    if (std::string id = FirstLineOf(path.c_str()); !id.empty()) return id;
    unsigned char bytes[16];
    RAND_bytes(bytes, sizeof bytes);
    const std::string id = Hex(bytes, sizeof bytes);
    std::string error;
    if (!AtomicFile::Write(path, id + "\n", &error)) Log::Warning("The device id could not be stored: {}", error);
    return id;
}
}  // namespace

int DeviceInfo::systemMemorySize() {
    if (gMemoryOverride) return *gMemoryOverride;
    struct sysinfo info {};
    if (sysinfo(&info) != 0) return 0;
    // totalram counts units of mem_unit bytes, so it is widened before multiplying: 4194304 units
    // of 4096 bytes give 16384 MB.
    return static_cast<int>(static_cast<unsigned long long>(info.totalram) * info.mem_unit / (1024 * 1024));
}

int DeviceInfo::processorCount() {
    if (gProcessorOverride) return *gProcessorOverride;
    const long n = sysconf(_SC_NPROCESSORS_ONLN);
    // sysconf returns -1 on failure, which becomes 1.
    return n > 0 ? static_cast<int>(n) : 1;
}

std::string DeviceInfo::deviceModel() {
    static const std::string model = [] {
        std::string name = FirstLineOf("/sys/devices/virtual/dmi/id/product_name");
        return name.empty() ? std::string("Linux PC") : name;
    }();
    return model;
}

std::string DeviceInfo::deviceUniqueIdentifier() {
    static const std::string machine = MachineId();
    // The prefix is part of the hashed text, so changing it changes the identifier of every
    // machine.
    return Sha256Hex("outskirts-device:" + (machine.empty() ? StoredRandomId() : machine));
}

std::string DeviceInfo::applicationVersion() { return Application::version(); }

void DeviceInfo::OverrideSystemMemory(std::optional<int> mb) { gMemoryOverride = mb; }
void DeviceInfo::OverrideProcessorCount(std::optional<int> count) { gProcessorOverride = count; }
