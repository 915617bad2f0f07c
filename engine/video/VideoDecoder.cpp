/*
 * Opens a video file under strict limits and hands out its pictures as RGBA, one per call. open()
 * checks the file, container, codec, size, rate and length in turn, then decodes the whole clip
 * once to count its frames and collect mono sound, and rewinds so that next() starts at the first
 * picture. Both go through Impl::decodeVideo(), which leaves its picture in the shared `frame` for
 * toRgba() to convert before the next call overwrites it. checkVideoAsync() runs the same open()
 * on a thread and keeps only the verdict and dimensions.
 */
#include "engine/video/VideoDecoder.h"

#include <chrono>
#include <cmath>
#include <filesystem>
#include <mutex>
#include <system_error>
#include <thread>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/imgutils.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

namespace qm {

namespace {

// Containers a promotion clip comes in. Everything else (playlists, concat lists, image
// sequences, raw streams guessed from garbage) is refused before it is probed.
constexpr const char* kFormats = "mov,mp4,m4a,3gp,3g2,mj2,avi,matroska,webm";
// The codecs such clips use; every other decoder (and its bugs) stays out of reach of a download.
constexpr AVCodecID kVideoCodecs[] = {AV_CODEC_ID_MPEG4, AV_CODEC_ID_H264, AV_CODEC_ID_HEVC,
                                      AV_CODEC_ID_VP8,   AV_CODEC_ID_VP9,  AV_CODEC_ID_AV1};
constexpr AVCodecID kAudioCodecs[] = {AV_CODEC_ID_AAC,      AV_CODEC_ID_MP3,    AV_CODEC_ID_MP2,
                                      AV_CODEC_ID_OPUS,     AV_CODEC_ID_VORBIS, AV_CODEC_ID_PCM_S16LE,
                                      AV_CODEC_ID_PCM_F32LE};
template <std::size_t N>
bool allowed(const AVCodecID (&list)[N], AVCodecID id) {
    for (AVCodecID c : list)
        if (c == id) return true;
    return false;
}
// The most an open and first scan may take, so a file crafted to make the demuxer spin ends.
constexpr double kScanSeconds = 30.0;

// FFmpeg's own console chatter off: a refused file gets one line of ours with the reason.
void quietLibraries() {
    // The log level is global to the process, so setting it once is enough, and call_once covers
    // checks starting on several threads together.
    static std::once_flag once;
    std::call_once(once, [] { av_log_set_level(AV_LOG_QUIET); });
}

std::string avError(int code) {
    char buf[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, buf, sizeof buf);
    return buf;
}

// Holders that free on every return path; the FFmpeg free calls accept a null pointer inside.
struct PacketPtr {
    AVPacket* p = av_packet_alloc();
    ~PacketPtr() { av_packet_free(&p); }
};
struct FramePtr {
    AVFrame* f = av_frame_alloc();
    ~FramePtr() { av_frame_free(&f); }
};

}  // namespace

struct VideoDecoder::Impl {
    AVFormatContext* fc = nullptr;
    AVCodecContext* video = nullptr;
    AVCodecContext* audio = nullptr;
    SwsContext* sws = nullptr;
    SwrContext* swr = nullptr;
    int videoStream = -1, audioStream = -1;
    int width = 0, height = 0;
    // Set once the null packet has been sent, after which no more packets may go in until rewind()
    // flushes the decoder.
    bool draining = false;  // the demuxer ended; the decoder is flushing its last frames
    // Owned by the caller and read for as long as the decoder lives, so the flag must outlive it;
    // null means there is no cancelling.
    const std::atomic<bool>* cancel = nullptr;
    std::chrono::steady_clock::time_point deadline = std::chrono::steady_clock::time_point::max();
    PacketPtr pkt;
    FramePtr frame;

    // Each call copes with a null member, so open() can return at any stage and leave a half-built
    // Impl to this.
    ~Impl() {
        sws_freeContext(sws);
        swr_free(&swr);
        avcodec_free_context(&video);
        avcodec_free_context(&audio);
        avformat_close_input(&fc);
    }

    // FFmpeg polls this during blocking reads; a non-zero answer makes the read fail. Relaxed
    // order is enough because the flag guards no other data.
    static int interrupt(void* self) {
        auto* i = static_cast<Impl*>(self);
        if (i->cancel && i->cancel->load(std::memory_order_relaxed)) return 1;
        return std::chrono::steady_clock::now() > i->deadline ? 1 : 0;
    }

    // Returns an opened context that the caller owns, or null with *error set. `error` itself must
    // not be null.
    static AVCodecContext* openCodec(AVStream* s, int maxPixels, std::string* error) {
        const AVCodec* codec = avcodec_find_decoder(s->codecpar->codec_id);
        if (!codec) {
            *error = std::string("no decoder for ") + avcodec_get_name(s->codecpar->codec_id);
            return nullptr;
        }
        AVCodecContext* c = avcodec_alloc_context3(codec);
        if (!c) {
            *error = "out of memory";
            return nullptr;
        }
        int r = avcodec_parameters_to_context(c, s->codecpar);
        if (r >= 0) {
            // This limits the area, not each side: a 4000 x 500 picture fits a 1920 x 1080 budget
            // of 2,073,600 pixels. The size comparisons after decoding catch such a change of
            // shape.
            c->max_pixels = maxPixels;  // the decoder itself refuses bigger pictures
            c->thread_count = 1;        // already on a worker; a promotion clip is small
            r = avcodec_open2(c, codec, nullptr);
        }
        if (r < 0) {
            *error = std::string("cannot open the ") + codec->name + " decoder: " + avError(r);
            // Also sets c to null, which makes the return below report the failure.
            avcodec_free_context(&c);
        }
        return c;
    }

    // One decoded picture of the video stream into `frame`; 1 = got one, 0 = end, -1 = error.
    int decodeVideo(std::string* error, std::vector<float>* audioOut, const VideoLimits* limits) {
        // Asks the decoder for a picture first and feeds it a packet only when it answers EAGAIN,
        // because one packet may yield no picture or several. `limits` is read only together with
        // `audioOut`, so next() can pass null for both.
        for (;;) {
            int r = avcodec_receive_frame(video, frame.f);
            if (r >= 0) return 1;
            if (r == AVERROR_EOF) return 0;
            if (r != AVERROR(EAGAIN)) {
                *error = "the picture does not decode: " + avError(r);
                return -1;
            }
            if (draining) return 0;
            r = av_read_frame(fc, pkt.p);
            if (r == AVERROR_EOF) {
                draining = true;
                // A null packet tells the decoder that input is over; it then gives up the
                // pictures it held back for reordering, and finally AVERROR_EOF. Without it the
                // last frames of a clip would be lost.
                avcodec_send_packet(video, nullptr);
                continue;
            }
            if (r < 0) {
                *error = "the file does not read: " + avError(r);
                return -1;
            }
            if (pkt.p->stream_index == videoStream) {
                r = avcodec_send_packet(video, pkt.p);
                // av_read_frame() hands over a reference with each packet, so every branch here
                // has to release it before the next read.
                av_packet_unref(pkt.p);
                if (r < 0 && r != AVERROR(EAGAIN)) {
                    *error = "the picture does not decode: " + avError(r);
                    return -1;
                }
            } else if (pkt.p->stream_index == audioStream && audioOut) {
                decodeAudio(*audioOut, *limits);
                av_packet_unref(pkt.p);
            } else {
                av_packet_unref(pkt.p);
            }
        }
    }

    // Sound is a bonus: a packet that does not decode is skipped, never a reason to refuse.
    void decodeAudio(std::vector<float>& out, const VideoLimits& limits) {
        // `audio` is null when the clip has no usable sound or the resampler could not be set up;
        // packets are then dropped here.
        if (!audio || avcodec_send_packet(audio, pkt.p) < 0) return;
        FramePtr af;
        // Counted in mono samples: 30 s at 48000 Hz allows 1,440,000.
        std::size_t cap = std::size_t(limits.maxSeconds * limits.audioRate);
        while (avcodec_receive_frame(audio, af.f) >= 0) {
            // Built from the first decoded frame, since only that shows the real layout, sample
            // format and rate.
            if (!swr) {
                AVChannelLayout mono = AV_CHANNEL_LAYOUT_MONO;
                if (swr_alloc_set_opts2(&swr, &mono, AV_SAMPLE_FMT_FLT, limits.audioRate, &af.f->ch_layout,
                                        AVSampleFormat(af.f->format), af.f->sample_rate, 0, nullptr) < 0 ||
                    swr_init(swr) < 0) {
                    swr_free(&swr);
                    // Giving up the decoder turns sound off for the rest of the clip, while
                    // pictures go on.
                    avcodec_free_context(&audio);
                    return;
                }
            }
            // An upper bound for the output, including samples the resampler still holds. The
            // vector grows by that much and shrinks below to what swr_convert() really wrote, or
            // by the full amount when it fails.
            int room = swr_get_out_samples(swr, af.f->nb_samples);
            // Continues instead of leaving the loop, so the remaining frames are still taken out
            // of the decoder and it can accept the next packet.
            if (room <= 0 || out.size() >= cap) continue;
            std::size_t at = out.size();
            out.resize(at + std::size_t(room));
            auto* dst = reinterpret_cast<std::uint8_t*>(out.data() + at);
            int n = swr_convert(swr, &dst, room, const_cast<const std::uint8_t**>(af.f->extended_data),
                                af.f->nb_samples);
            out.resize(at + std::size_t(std::max(n, 0)));
            if (out.size() > cap) out.resize(cap);
        }
    }

    bool toRgba(std::vector<std::uint8_t>& rgba, std::string* error) {
        if (frame.f->width != width || frame.f->height != height) {
            *error = "the picture changes size mid-clip";
            return false;
        }
        // Reuses the converter while the pixel format stays the same and replaces it when a frame
        // arrives in another; the old one is freed inside the call, so the result must be stored
        // back in `sws`.
        sws = sws_getCachedContext(sws, width, height, AVPixelFormat(frame.f->format), width, height,
                                   AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
        if (!sws) {
            *error = "the picture's pixel format cannot be converted";
            return false;
        }
        // Four bytes per pixel without row padding, so 1280 x 720 takes 3,686,400 bytes. A caller
        // that passes the same vector each time avoids a new allocation.
        rgba.resize(std::size_t(width) * std::size_t(height) * 4);
        std::uint8_t* dst[4] = {rgba.data(), nullptr, nullptr, nullptr};
        int stride[4] = {width * 4, 0, 0, 0};
        sws_scale(sws, frame.f->data, frame.f->linesize, 0, height, dst, stride);
        return true;
    }

    bool rewind(std::string* error) {
        // Stream -1 means the time is in AV_TIME_BASE units; the range up to 0 lets the demuxer
        // settle on a key frame at or before the start.
        int r = avformat_seek_file(fc, -1, INT64_MIN, 0, 0, AVSEEK_FLAG_BACKWARD);
        if (r < 0) {
            *error = "cannot go back to the start: " + avError(r);
            return false;
        }
        // A drained decoder keeps answering end of file until it is flushed, and one stopped
        // midway would still hold old pictures.
        avcodec_flush_buffers(video);
        draining = false;
        return true;
    }
};

VideoDecoder::VideoDecoder(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {
}
VideoDecoder::~VideoDecoder() = default;

std::unique_ptr<VideoDecoder> VideoDecoder::open(const std::string& path, const VideoLimits& limits,
                                                 const std::atomic<bool>* cancel, std::string* error) {
    std::string scratch;
    // From here on, each failure can write its reason without asking whether the caller wanted it.
    if (!error) error = &scratch;
    quietLibraries();
    namespace fs = std::filesystem;
    std::error_code ec;
    // The error_code overload reports a missing or unreadable path through `ec` instead of
    // throwing. Directories and devices are refused here, before FFmpeg touches them.
    auto status = fs::status(path, ec);
    if (ec || !fs::is_regular_file(status)) {
        *error = "not a file";
        return nullptr;
    }
    std::uintmax_t bytes = fs::file_size(path, ec);
    if (ec || bytes == 0) {
        *error = "empty file";
        return nullptr;
    }
    if (bytes > limits.maxFileBytes) {
        *error = "file of " + std::to_string(bytes) + " bytes, over the limit of " +
                 std::to_string(limits.maxFileBytes);
        return nullptr;
    }

    auto impl = std::make_unique<Impl>();
    impl->cancel = cancel;
    // Covers opening, probing and the full decoding pass together, not each of them.
    impl->deadline =
        std::chrono::steady_clock::now() + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                               std::chrono::duration<double>(kScanSeconds));
    impl->fc = avformat_alloc_context();
    if (!impl->fc) {
        *error = "out of memory";
        return nullptr;
    }
    // Has to be in place before the open, which already reads. The raw pointer stays valid when
    // the unique_ptr is moved into the decoder, as the Impl itself does not move.
    impl->fc->interrupt_callback = {&Impl::interrupt, impl.get()};
    // Copies made with av_strdup(), because the context frees these strings itself.
    impl->fc->format_whitelist = av_strdup(kFormats);
    impl->fc->protocol_whitelist = av_strdup("file");
    // The same decoders for the probe the demuxer runs, by their names.
    impl->fc->codec_whitelist = av_strdup(
        "mpeg4,h264,hevc,vp8,vp9,av1,libdav1d,libaom-av1,aac,aac_fixed,mp3,mp3float,mp2,mp2float,opus,"
        "libopus,"
        "vorbis,libvorbis,pcm_s16le,pcm_f32le");
    AVDictionary* opts = nullptr;
    av_dict_set(&opts, "protocol_whitelist", "file", 0);
    av_dict_set(&opts, "enable_drefs", "0", 0);  // mov: no data references to other files
    int r = avformat_open_input(&impl->fc, path.c_str(), nullptr, &opts);
    // The open leaves the options it did not use in the dictionary, which has to be freed on
    // success and failure alike.
    av_dict_free(&opts);
    if (r < 0) {
        impl->fc = nullptr;  // freed by the failed open
        *error = "not a video file: " + avError(r);
        return nullptr;
    }
    if ((r = avformat_find_stream_info(impl->fc, nullptr)) < 0) {
        *error = "unreadable streams: " + avError(r);
        return nullptr;
    }
    impl->videoStream = av_find_best_stream(impl->fc, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    if (impl->videoStream < 0) {
        *error = "no picture stream";
        return nullptr;
    }
    AVStream* vs = impl->fc->streams[impl->videoStream];
    if (!allowed(kVideoCodecs, vs->codecpar->codec_id)) {
        *error = std::string("pictures in ") + avcodec_get_name(vs->codecpar->codec_id) +
                 ", not a promotion codec";
        return nullptr;
    }
    int w = vs->codecpar->width, h = vs->codecpar->height;
    if (w <= 0 || h <= 0 || w > limits.maxWidth || h > limits.maxHeight) {
        *error = "picture of " + std::to_string(w) + "x" + std::to_string(h) + ", over the limit of " +
                 std::to_string(limits.maxWidth) + "x" + std::to_string(limits.maxHeight);
        return nullptr;
    }
    AVRational rate = av_guess_frame_rate(impl->fc, vs, nullptr);
    double fps = rate.num > 0 && rate.den > 0 ? av_q2d(rate) : 0;
    // Written as a negated range so that an unknown rate, set to 0 above, is refused along with
    // one that is too high. The divisions by fps further down rely on it.
    if (!(fps >= 1 && fps <= limits.maxFrameRate)) {
        *error = "frame rate " + std::to_string(fps) + " outside 1.." + std::to_string(limits.maxFrameRate);
        return nullptr;
    }
    double declared = impl->fc->duration > 0 ? double(impl->fc->duration) / AV_TIME_BASE : 0;
    // Takes the longer of the container's and the stream's duration. Unknown durations are not
    // positive and count as 0, which leaves an overlong clip to the frame count below.
    if (vs->duration > 0) declared = std::max(declared, double(vs->duration) * av_q2d(vs->time_base));
    if (declared > limits.maxSeconds) {
        *error = "clip of " + std::to_string(int(declared)) + " s, over the limit of " +
                 std::to_string(int(limits.maxSeconds)) + " s";
        return nullptr;
    }
    impl->width = w;
    impl->height = h;
    if (!(impl->video = Impl::openCodec(vs, limits.maxWidth * limits.maxHeight, error))) return nullptr;
    impl->audioStream = av_find_best_stream(impl->fc, AVMEDIA_TYPE_AUDIO, -1, impl->videoStream, nullptr, 0);
    if (impl->audioStream >= 0 &&
        allowed(kAudioCodecs, impl->fc->streams[impl->audioStream]->codecpar->codec_id)) {
        // A sound decoder that does not open leaves `audio` null, and the clip is accepted as
        // silent.
        std::string ignored;
        impl->audio = Impl::openCodec(impl->fc->streams[impl->audioStream], 0, &ignored);
    }

    // The whole clip once: it counts the frames, checks that every one decodes and converts,
    // and collects the sound. A clip longer than its cap in frames is cut there.
    VideoInfo info;
    info.width = w;
    info.height = h;
    info.frameRate = fps;
    // Rounded up so a clip of just the allowed length passes: 30 s at 29.97 fps is 899.1, so 900
    // frames are accepted and the 901st is refused.
    const int maxFrames = int(std::ceil(limits.maxSeconds * fps));
    std::vector<std::uint8_t> rgba;
    for (;;) {
        int got = impl->decodeVideo(error, &info.audio, &limits);
        if (got < 0) {
            // An interrupted read comes back as an ordinary error, so the same test is asked again
            // to replace the message when a cancel or the deadline was behind it.
            if (Impl::interrupt(impl.get())) *error = "took too long to read";
            return nullptr;
        }
        if (got == 0) break;
        // The first picture is converted (its pixel format must be one we can show); the rest
        // only have to keep its size, which is all the conversion would check.
        if (info.frameCount == 0) {
            if (!impl->toRgba(rgba, error)) return nullptr;
        } else if (impl->frame.f->width != w || impl->frame.f->height != h) {
            *error = "the picture changes size mid-clip";
            return nullptr;
        }
        if (++info.frameCount > maxFrames) {
            *error = "clip longer than " + std::to_string(int(limits.maxSeconds)) + " s";
            return nullptr;
        }
    }
    if (info.frameCount == 0) {
        *error = "no picture decodes";
        return nullptr;
    }
    // A file cut short still opens when its index sits at the front; its frames run out early.
    long long expected = vs->nb_frames > 0 ? vs->nb_frames : (long long)std::llround(declared * fps);
    // Allows a tenth of the frames to be missing, since declared counts are often slightly off: of
    // 300 expected, 270 pass and 269 do not. With no declared count or length the test is skipped.
    if (expected > 0 && info.frameCount < expected * 9 / 10) {
        *error =
            "truncated: " + std::to_string(info.frameCount) + " of " + std::to_string(expected) + " frames";
        return nullptr;
    }
    info.length = info.frameCount / fps;
    // Later reads happen during play: no deadline there, only the cancel flag.
    impl->deadline = std::chrono::steady_clock::time_point::max();
    // The scan left the demuxer at the end and the decoder drained; without this the first next()
    // would return false.
    if (!impl->rewind(error)) return nullptr;
    std::unique_ptr<VideoDecoder> d(new VideoDecoder(std::move(impl)));
    d->info_ = std::move(info);
    return d;
}

// False means either the end of the clip or a failure; only a failure writes error_. After the
// end, rewind() has to come before more pictures can be read.
bool VideoDecoder::next(std::vector<std::uint8_t>& rgba) {
    int got = impl_->decodeVideo(&error_, nullptr, nullptr);
    if (got <= 0) return false;
    return impl_->toRgba(rgba, &error_);
}

std::shared_ptr<VideoCheck> checkVideoAsync(std::string path, VideoLimits limits) {
    auto check = std::make_shared<VideoCheck>();
    // The lambda holds its own share of the result, so the caller may drop its pointer while the
    // check is still running.
    auto run = [check, path = std::move(path), limits] {
        std::unique_ptr<VideoDecoder> d = VideoDecoder::open(path, limits, nullptr, &check->error);
        if (d) {
            check->ok = true;
            check->length = d->info().length;
            check->width = d->info().width;
            check->height = d->info().height;
        }
        // Stored last and with release order: a reader that sees `done` through an acquire load
        // also sees the fields written above, and should not read them earlier.
        check->done.store(true, std::memory_order_release);
    };
    try {
        std::thread(run).detach();
    } catch (const std::system_error&) {  // no thread to be had: check here, late but right
        // Blocks the caller for the whole scan, and `done` is already true when the result is
        // returned.
        run();
    }
    return check;
}

bool VideoDecoder::rewind() {
    return impl_->rewind(&error_);
}

}  // namespace qm
