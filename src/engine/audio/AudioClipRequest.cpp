#include "engine/audio/AudioClipRequest.h"

#include <algorithm>
#include <semaphore>
#include <thread>

#include "engine/net/detail/Url.h"

// Written by the worker before its request is done; read on the main thread after.
struct AudioClipRequest::Result {
    std::shared_ptr<AudioClip> clip;
};

namespace {
// Decoding is the heavy part: the music loader starts one request per file at once.
std::counting_semaphore<>& DecodeSlots() {
    static std::counting_semaphore<> slots(std::max(1u, std::thread::hardware_concurrency() / 2));
    return slots;
}
}  // namespace

AudioClipRequest::AudioClipRequest(WebRequest request, std::shared_ptr<Result> result)
    : request_(std::move(request)), result_(std::move(result)) {}
AudioClipRequest::AudioClipRequest(AudioClipRequest&&) noexcept = default;
AudioClipRequest& AudioClipRequest::operator=(AudioClipRequest&&) noexcept = default;
AudioClipRequest::~AudioClipRequest() = default;

AudioClipRequest AudioClipRequest::Get(const std::string& url) {
    auto result = std::make_shared<Result>();
    auto decode = [result, source = Url::Display(url)](std::vector<uint8_t>& bytes) -> std::string {
        DecodeSlots().acquire();
        std::string error;
        result->clip = AudioClip::FromMemory(bytes, source, error);
        DecodeSlots().release();
        std::vector<uint8_t>().swap(bytes);  // the encoded copy is no longer needed
        return error;
    };
    return AudioClipRequest(WebRequest::Get(url, decode), std::move(result));
}

bool AudioClipRequest::isDone() const { return request_.isDone(); }
bool AudioClipRequest::succeeded() const { return request_.succeeded(); }
const std::string& AudioClipRequest::error() const { return request_.error(); }
std::shared_ptr<AudioClip> AudioClipRequest::clip() const { return succeeded() ? result_->clip : nullptr; }
float AudioClipRequest::progress() const { return request_.downloadProgress(); }
void AudioClipRequest::Abort() { request_.Abort(); }
