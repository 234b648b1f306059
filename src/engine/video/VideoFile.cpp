/*
 * Opens a video with FFmpeg and decodes it forward only, as far as the caller's clock asks. Open
 * prepares the decoders and leaves the first picture waiting in `frame`; AdvanceTo shows the
 * waiting pictures that are due and decodes the next one. Sound has no read loop of its own: audio
 * packets met on the way to the next picture are resampled and queued. That queue is what the
 * audio thread shares, under soundLock; the decoding state belongs to the thread that calls
 * AdvanceTo.
 */
#include "engine/video/VideoFile.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <cstring>
#include <deque>
#include <mutex>

namespace {
std::string AvError(int code) {
    char buf[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, buf, sizeof buf);
    return buf;
}
// At most this many seconds of sound wait for the audio thread; a stalled device drops the rest.
constexpr size_t kMaxQueuedFloats = VideoFile::kSampleRate * 2 * 4;
}  // namespace

struct VideoFile::Impl {
    AVFormatContext* format = nullptr;
    AVCodecContext* video = nullptr;
    AVCodecContext* audio = nullptr;
    int videoStream = -1, audioStream = -1;
    SwsContext* scaler = nullptr;
    SwrContext* resampler = nullptr;
    AVFrame* frame = nullptr;
    AVFrame* audioFrame = nullptr;
    AVPacket* packet = nullptr;
    int outW = 0, outH = 0;
    std::vector<Color32> pixels;
    // Scaler output, top row first; Show flips it into `pixels`.
    std::vector<uint8_t> rgba;
    bool pending = false;  // `frame` holds a decoded picture not yet shown
    // When the picture in `frame` is due, in seconds. A picture without a timestamp keeps the
    // previous value, so it is shown together with the one before it.
    double pendingTime = 0;
    bool inputDone = false, ended = false;
    std::mutex soundLock;
    std::deque<float> sound;

    // The free functions accept null, so an Impl that Open abandons halfway is released by the
    // same code.
    ~Impl() {
        sws_freeContext(scaler);
        swr_free(&resampler);
        av_frame_free(&frame);
        av_frame_free(&audioFrame);
        av_packet_free(&packet);
        avcodec_free_context(&video);
        avcodec_free_context(&audio);
        avformat_close_input(&format);
    }

    static AVCodecContext* OpenDecoder(AVStream* s, std::string* error) {
        const AVCodec* codec = avcodec_find_decoder(s->codecpar->codec_id);
        if (!codec) {
            *error = "no decoder for its codec";
            return nullptr;
        }
        AVCodecContext* c = avcodec_alloc_context3(codec);
        int r = avcodec_parameters_to_context(c, s->codecpar);
        if (r >= 0) r = avcodec_open2(c, codec, nullptr);
        if (r < 0) {
            *error = "its decoder does not open: " + AvError(r);
            avcodec_free_context(&c);
        }
        return c;
    }

    bool OpenResampler() {
        AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;
        if (swr_alloc_set_opts2(&resampler, &stereo, AV_SAMPLE_FMT_FLT, kSampleRate, &audio->ch_layout,
                                audio->sample_fmt, audio->sample_rate, 0, nullptr) < 0)
            return false;
        return swr_init(resampler) >= 0;
    }

    // Turns one decoded frame into interleaved stereo floats. swr_get_out_samples gives an upper
    // bound per channel, so the buffer holds twice that many floats, and only the n * 2 really
    // written are queued.
    void TakeSound(AVFrame* f) {
        const int max = swr_get_out_samples(resampler, f->nb_samples);
        if (max <= 0) return;
        std::vector<float> out(static_cast<size_t>(max) * 2);
        uint8_t* dst = reinterpret_cast<uint8_t*>(out.data());
        const int n = swr_convert(resampler, &dst, max, const_cast<const uint8_t**>(f->extended_data), f->nb_samples);
        if (n <= 0) return;
        std::lock_guard<std::mutex> lock(soundLock);
        sound.insert(sound.end(), out.begin(), out.begin() + n * 2);
        // Past the limit the oldest sound goes. 44100 * 2 * 4 is 352800 floats, four seconds; with
        // 352000 queued and 2048 added, the first 1248 are dropped.
        if (sound.size() > kMaxQueuedFloats)
            sound.erase(sound.begin(), sound.begin() + (sound.size() - kMaxQueuedFloats));
    }

    void DrainAudio() {
        while (audio && avcodec_receive_frame(audio, audioFrame) == 0) {
            TakeSound(audioFrame);
            av_frame_unref(audioFrame);
        }
    }

    // Decodes the next picture into `frame`; false at the end of the file (or a broken stream).
    bool NextPicture() {
        // The decoder is asked first and fed only when it wants input (EAGAIN), since one packet
        // may yield no picture or several.
        while (true) {
            const int r = avcodec_receive_frame(video, frame);
            if (r == 0) {
                const int64_t ts = frame->best_effort_timestamp;
                const AVRational tb = format->streams[videoStream]->time_base;
                pendingTime = ts == AV_NOPTS_VALUE ? pendingTime : ts * av_q2d(tb);
                return true;
            }
            if (r != AVERROR(EAGAIN)) return false;
            if (inputDone) return false;
            if (av_read_frame(format, packet) < 0) {
                // A null packet puts a decoder into draining: pictures it held back for reordering
                // still come out on the next turns, then it reports the end of the file and the
                // loop returns false.
                inputDone = true;
                avcodec_send_packet(video, nullptr);
                if (audio) {
                    avcodec_send_packet(audio, nullptr);
                    DrainAudio();
                }
                continue;
            }
            if (packet->stream_index == videoStream) {
                avcodec_send_packet(video, packet);
            } else if (packet->stream_index == audioStream && audio) {
                if (avcodec_send_packet(audio, packet) >= 0) DrainAudio();
            }
            // av_read_frame hands over a new reference each time, so packets of streams not in use
            // must be released here too.
            av_packet_unref(packet);
        }
    }

    void Show() {
        scaler = sws_getCachedContext(scaler, frame->width, frame->height, static_cast<AVPixelFormat>(frame->format),
                                      outW, outH, AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
        if (!scaler) return;
        uint8_t* dst[1] = {rgba.data()};
        const int stride[1] = {outW * 4};
        sws_scale(scaler, frame->data, frame->linesize, 0, frame->height, dst, stride);
        // Textures count rows from the bottom.
        for (int y = 0; y < outH; ++y)
            std::memcpy(&pixels[static_cast<size_t>(y) * outW], &rgba[static_cast<size_t>(outH - 1 - y) * outW * 4],
                        static_cast<size_t>(outW) * 4);
        av_frame_unref(frame);
    }
};

std::unique_ptr<VideoFile> VideoFile::Open(const std::string& path, std::string* error) {
    std::string scratch;
    if (!error) error = &scratch;
    auto impl = std::make_unique<Impl>();
    int r = avformat_open_input(&impl->format, path.c_str(), nullptr, nullptr);
    if (r < 0) {
        *error = "cannot open: " + AvError(r);
        return nullptr;
    }
    r = avformat_find_stream_info(impl->format, nullptr);
    if (r < 0) {
        *error = "cannot read its streams: " + AvError(r);
        return nullptr;
    }
    impl->videoStream = av_find_best_stream(impl->format, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    if (impl->videoStream < 0) {
        *error = "no picture in it";
        return nullptr;
    }
    impl->video = Impl::OpenDecoder(impl->format->streams[impl->videoStream], error);
    if (!impl->video) return nullptr;
    impl->audioStream = av_find_best_stream(impl->format, AVMEDIA_TYPE_AUDIO, -1, impl->videoStream, nullptr, 0);
    if (impl->audioStream >= 0) {
        // A sound track that cannot be decoded or resampled does not fail the open: `audio` goes
        // back to null, the video plays silent, and the reason stays out of `error`.
        std::string audioError;
        impl->audio = Impl::OpenDecoder(impl->format->streams[impl->audioStream], &audioError);
        if (impl->audio && !impl->OpenResampler()) avcodec_free_context(&impl->audio);
    }
    const int w = impl->video->width, h = impl->video->height;
    if (w <= 0 || h <= 0) {
        *error = "its picture has no size";
        return nullptr;
    }
    // Clearing the lowest bit makes both sides even, and small pictures are not enlarged to
    // kMaxWidth. For 854 x 480 the width becomes 480 and the height 480 * 480 / 854 = 269, then
    // 268.
    impl->outW = std::min(w, kMaxWidth) & ~1;
    impl->outH = std::max(2, static_cast<int>(static_cast<int64_t>(h) * impl->outW / w) & ~1);
    impl->pixels.assign(static_cast<size_t>(impl->outW) * impl->outH, Color32{0, 0, 0, 255});
    impl->rgba.resize(static_cast<size_t>(impl->outW) * impl->outH * 4);
    impl->frame = av_frame_alloc();
    impl->audioFrame = av_frame_alloc();
    impl->packet = av_packet_alloc();
    // A file that opens but yields no picture at all is as good as broken.
    if (!impl->NextPicture()) {
        *error = "no picture could be decoded";
        return nullptr;
    }
    impl->pending = true;
    return std::unique_ptr<VideoFile>(new VideoFile(std::move(impl)));
}

VideoFile::VideoFile(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
VideoFile::~VideoFile() = default;

int VideoFile::width() const { return impl_->outW; }
int VideoFile::height() const { return impl_->outH; }
const std::vector<Color32>& VideoFile::pixels() const { return impl_->pixels; }
bool VideoFile::ended() const { return impl_->ended; }
bool VideoFile::hasSound() const { return impl_->audio != nullptr; }

// With pictures at 0, 0.04 and 0.08, a first AdvanceTo(0.05) shows two of them, decodes the third
// and leaves it pending; pixels() then holds the second. `ended` is set as soon as nothing follows
// the picture just shown.
bool VideoFile::AdvanceTo(double seconds) {
    Impl& m = *impl_;
    bool changed = false;
    while (!m.ended) {
        if (m.pending) {
            if (m.pendingTime > seconds) break;
            m.Show();
            m.pending = false;
            changed = true;
        }
        if (m.NextPicture())
            m.pending = true;
        else
            m.ended = true;
    }
    return changed;
}

// Hands out what is queued, oldest first. When that is less than asked, the rest of `out` stays
// untouched and the return value tells how much was filled.
size_t VideoFile::ReadSound(std::span<float> out) {
    std::lock_guard<std::mutex> lock(impl_->soundLock);
    const size_t n = std::min(out.size(), impl_->sound.size());
    std::copy_n(impl_->sound.begin(), n, out.begin());
    impl_->sound.erase(impl_->sound.begin(), impl_->sound.begin() + static_cast<long>(n));
    return n;
}
