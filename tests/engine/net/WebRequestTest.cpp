/*
 * Downloads files from a temp folder and answers from a loopback HTTP server, then checks the
 * outcome each request reports. Requests work off the test thread, so a test starts one, polls
 * until it is done or has received enough bytes, and then reads its text, error and status.
 * Interrupted transfers rest on stalled answers: the server's hang-up count shows from the other
 * end that the client closed the connection.
 */
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <thread>

#include "TestHttpServer.h"
#include "engine/net/WebRequest.h"
#include "support/SceneFixture.h"

namespace fs = std::filesystem;

namespace {
// The worker runs in real time: poll, bounded.
bool WaitFor(const std::function<bool()>& condition) {
    // Ten thousand sleeps of at least 1 ms give a slow machine ten seconds or more, while a
    // condition that already holds costs no sleep.
    for (int i = 0; i < 10000; ++i) {
        if (condition()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // One more look, so a condition that came true during the last sleep still counts.
    return condition();
}

// Done covers success, failure and abort alike, so callers check the outcome separately. False
// means the wait ran out.
bool Finish(const WebRequest& r) {
    return WaitFor([&] { return r.isDone(); });
}

// A file that can't be opened reads as an empty string, which then fails the comparison with the
// payload.
std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}
}  // namespace

class WebRequestFiles : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = MakeTempDir("outskirts-web");
        // A fixed seed gives the same bytes in every run, so a failure can be repeated.
        std::mt19937 random(7);
        // 3 × 1,048,576 = 3,145,728 bytes.
        payload_.resize(3u << 20);
        for (char& c : payload_) c = static_cast<char>(random());
    }
    void TearDown() override { fs::remove_all(dir_); }
    std::string Write(const std::string& name) {
        // The unnamed stream closes at the end of this statement, so the payload is complete on
        // disk before a request opens it.
        std::ofstream(dir_ + "/" + name, std::ios::binary) << payload_;
        return dir_ + "/" + name;
    }
    std::string dir_, payload_;
};

TEST_F(WebRequestFiles, aFileAddressDownloadsIntoMemoryWithProgressReachingOne) {
    // Spaces, "#", "?", "%" and Cyrillic are all legal in a file name the game builds an address from.
    for (const std::string name : {"mod.zip", "my mod #2 (100% done?).zip", "мод Лада.zip"}) {
        // The name is appended unescaped: "#2" and "?" must be read as part of the path, not as a
        // fragment or a query.
        WebRequest req = WebRequest::Get("file://" + Write(name));
        ASSERT_TRUE(Finish(req));
        ASSERT_TRUE(req.succeeded()) << name << ": " << req.error();
        EXPECT_EQ(req.text(), payload_) << name;
        EXPECT_EQ(req.downloadedBytes(), payload_.size());
        EXPECT_EQ(req.downloadProgress(), 1.0f);
        EXPECT_EQ(req.responseCode(), 0);
    }
}

TEST_F(WebRequestFiles, aDownloadIntoAFileLeavesOnlyTheFinishedFile) {
    const std::string target = dir_ + "/temp.zip";
    WebRequest req = WebRequest::Download("file://" + Write("source.zip"), target);
    ASSERT_TRUE(Finish(req));
    ASSERT_TRUE(req.succeeded()) << req.error();
    EXPECT_TRUE(req.data().empty());
    EXPECT_EQ(ReadAll(target), payload_);
    EXPECT_FALSE(fs::exists(target + ".part"));
}

TEST_F(WebRequestFiles, aMissingFileFailsWithAnErrorNamingItAndWritesNothing) {
    const std::string missing = dir_ + "/no such mod.zip";
    WebRequest memory = WebRequest::Get("file://" + missing);
    WebRequest file = WebRequest::Download("file://" + missing, dir_ + "/temp.zip");
    for (WebRequest* r : {&memory, &file}) {
        ASSERT_TRUE(Finish(*r));
        EXPECT_FALSE(r->succeeded());
        // The path must appear as written; a message with its spaces escaped would not match.
        EXPECT_THAT(r->error(), ::testing::HasSubstr(missing));
        EXPECT_LT(r->downloadProgress(), 1.0f);
    }
    EXPECT_TRUE(fs::is_empty(dir_)) << "no temp.zip, no temp.zip.part";
}

TEST_F(WebRequestFiles, aFinisherRunsOnTheWorkerAndItsErrorFailsTheRequest) {
    const auto main = std::this_thread::get_id();
    std::thread::id ranOn;
    // The string a finisher returns becomes the request's error. This one refuses only when the
    // whole payload arrived, so the error check below also proves the size it was given.
    WebRequest req = WebRequest::Get("file://" + Write("a.bin"), [&](std::vector<uint8_t>& data) {
        ranOn = std::this_thread::get_id();
        return data.size() == payload_.size() ? std::string("checked and refused") : std::string();
    });
    ASSERT_TRUE(Finish(req));
    EXPECT_NE(ranOn, main);
    EXPECT_EQ(req.error(), "checked and refused");
}

class WebRequestHttp : public ::testing::Test {
protected:
    TestHttpServer server_;
};

TEST_F(WebRequestHttp, answersOnLoopbackGiveTheBodyOrTheStatusAsAnError) {
    server_.Route("/mods/list.txt", TestHttpServer::Ok("hello, outskirts"));
    server_.Route("/moved", TestHttpServer::Status(302, "Found", "Location: /mods/list.txt\r\n"));
    WebRequest ok = WebRequest::Get(server_.Url("/mods/list.txt"));
    // The redirect has to be followed, since its own answer has no body to match below.
    WebRequest moved = WebRequest::Get(server_.Url("/moved"));
    WebRequest missing = WebRequest::Get(server_.Url("/mods/gone.zip"));
    ASSERT_TRUE(Finish(ok) && Finish(moved) && Finish(missing));
    EXPECT_TRUE(ok.succeeded()) << ok.error();
    EXPECT_EQ(ok.text(), "hello, outskirts");
    EXPECT_EQ(ok.responseCode(), 200);
    EXPECT_EQ(moved.text(), "hello, outskirts");
    EXPECT_FALSE(missing.succeeded());
    EXPECT_EQ(missing.responseCode(), 404);
    EXPECT_THAT(missing.error(), ::testing::HasSubstr("404"));
}

TEST_F(WebRequestHttp, aServerCannotRedirectTheClientToALocalFile) {
    // The file really exists, so the failure can't be put down to a missing target.
    const std::string secret = MakeTempDir("outskirts-web") + "/secret.txt";
    std::ofstream(secret) << "private";
    server_.Route("/evil", TestHttpServer::Status(302, "Found", "Location: file://" + secret + "\r\n"));
    WebRequest req = WebRequest::Get(server_.Url("/evil"));
    ASSERT_TRUE(Finish(req));
    EXPECT_FALSE(req.succeeded());
    EXPECT_EQ(req.text(), "");
    fs::remove_all(fs::path(secret).parent_path());
}

TEST_F(WebRequestHttp, abortEndsAStalledDownloadWithRequestAborted) {
    const std::string start(1000, 'x');
    // The header promises 1,000,000 bytes but 1,000 are sent before the stall, which pins progress
    // at 1000 / 1000000 = 0.001.
    server_.Route("/big.zip", "HTTP/1.1 200 OK\r\nContent-Length: 1000000\r\nConnection: close\r\n\r\n" + start, true);
    WebRequest req = WebRequest::Get(server_.Url("/big.zip"));
    ASSERT_TRUE(WaitFor([&] { return req.downloadedBytes() == start.size(); }));
    EXPECT_NEAR(req.downloadProgress(), 0.001f, 1e-6f);
    EXPECT_FALSE(req.isDone());
    req.Abort();
    ASSERT_TRUE(Finish(req));
    EXPECT_EQ(req.error(), "Request aborted");
    // The server counts the hang-up on its own thread, possibly after the request is done, hence
    // the polling.
    EXPECT_TRUE(WaitFor([&] { return server_.hangUps() == 1; }));
}

TEST_F(WebRequestHttp, droppingARunningRequestAbortsItWithoutWaiting) {
    server_.Route("/big.zip", "HTTP/1.1 200 OK\r\nContent-Length: 1000000\r\n\r\nxyz", true);
    {
        // The request leaves scope with its answer still stalled, so its destructor alone has to
        // end the transfer.
        WebRequest req = WebRequest::Get(server_.Url("/big.zip"));
        ASSERT_TRUE(WaitFor([&] { return req.downloadedBytes() == 3; }));
    }
    EXPECT_TRUE(WaitFor([&] { return server_.hangUps() == 1; })) << "the transfer went on after its request was gone";
}
