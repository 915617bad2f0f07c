/*
 * Encodes generated pictures and optional sound into one media file, in a single call.
 * `writeVideo` sets up the muxer and the encoders, writes the header, then alternates between
 * sound and pictures in time order, flushes the encoders and writes the trailer. `Writer` holds
 * the FFmpeg objects and its `encode` carries frames through an encoder into the file. Each step
 * relies on the one before it, and the first failure ends the call with a reason.
 */
#include "engine/video/VideoWriter.h"

#include <algorithm>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libswscale/swscale.h>
}

namespace qm {

namespace {

// Releases whatever exists at any early return of `writeVideo`; the FFmpeg free functions used
// here accept pointers that are still null.
struct Writer {
    AVFormatContext* fc = nullptr;
    AVCodecContext* vc = nullptr;
    AVCodecContext* ac = nullptr;
    AVStream* vs = nullptr;
    AVStream* as = nullptr;
    SwsContext* sws = nullptr;
    AVFrame* frame = av_frame_alloc();
    AVPacket* pkt = av_packet_alloc();
    bool opened = false;

    ~Writer() {
        av_packet_free(&pkt);
        av_frame_free(&frame);
        sws_freeContext(sws);
        avcodec_free_context(&vc);
        avcodec_free_context(&ac);
        // The output must be closed before the format context that holds it is freed, and only if
        // `avio_open` succeeded.
        if (fc && opened) avio_closep(&fc->pb);
        avformat_free_context(fc);
    }

    // Sends `f` (null: flush) and writes every packet that comes out.
    bool encode(AVCodecContext* c, AVStream* s, AVFrame* f) {
        if (avcodec_send_frame(c, f) < 0) return false;
        // Draining the encoder after each frame leaves it ready for the next one. EAGAIN means it
        // wants more input, EOF that a flush is complete.
        for (;;) {
            int r = avcodec_receive_packet(c, pkt);
            if (r == AVERROR(EAGAIN) || r == AVERROR_EOF) return true;
            if (r < 0) return false;
            // The muxer may pick its own time unit when the header is written. Picture 3 in units
            // of 1/25 becomes 1536 if the stream counts in 1/12800.
            av_packet_rescale_ts(pkt, c->time_base, s->time_base);
            pkt->stream_index = s->index;
            if (av_interleaved_write_frame(fc, pkt) < 0) return false;
        }
    }
};

}  // namespace

bool writeVideo(const std::string& path, const GeneratedClip& clip, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    // Sizes must be even because both pixel formats store colour at half the width and height.
    if (clip.width <= 0 || clip.height <= 0 || clip.width % 2 || clip.height % 2 || clip.frameRate <= 0 ||
        clip.frameCount <= 0 || !clip.draw)
        return fail("bad clip description");
    av_log_set_level(AV_LOG_QUIET);  // the encoders' statistics lines
    Writer w;
    if (avformat_alloc_output_context2(&w.fc, nullptr, clip.container.c_str(), path.c_str()) < 0 || !w.fc)
        return fail("no " + clip.container + " muxer");
    const bool mjpeg = clip.videoCodec == "mjpeg";
    const AVPixelFormat pixels = mjpeg ? AV_PIX_FMT_YUVJ420P : AV_PIX_FMT_YUV420P;
    const AVCodec* vcodec = avcodec_find_encoder(mjpeg ? AV_CODEC_ID_MJPEG : AV_CODEC_ID_MPEG4);
    if (!vcodec) return fail("no " + clip.videoCodec + " encoder");
    w.vs = avformat_new_stream(w.fc, nullptr);
    w.vc = avcodec_alloc_context3(vcodec);
    if (!w.vs || !w.vc) return fail("out of memory");
    w.vc->width = clip.width;
    w.vc->height = clip.height;
    w.vc->time_base = AVRational{1, clip.frameRate};
    w.vc->framerate = AVRational{clip.frameRate, 1};
    w.vc->pix_fmt = pixels;
    w.vc->bit_rate = clip.bitRate;
    // At most one second of pictures between key frames.
    w.vc->gop_size = clip.frameRate;
    // Such containers keep the codec's setup data in their own header. The flag only works when
    // set before the encoder is opened.
    if (w.fc->oformat->flags & AVFMT_GLOBALHEADER) w.vc->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    if (avcodec_open2(w.vc, vcodec, nullptr) < 0)
        return fail("cannot open the " + clip.videoCodec + " encoder");
    // Copied after opening, since the encoder fills in its setup data there.
    avcodec_parameters_from_context(w.vs->codecpar, w.vc);
    w.vs->time_base = w.vc->time_base;
    w.vs->avg_frame_rate = w.vc->framerate;

    if (!clip.audio.empty()) {
        const AVCodec* acodec = avcodec_find_encoder(AV_CODEC_ID_AAC);
        if (!acodec) return fail("no AAC encoder");
        w.as = avformat_new_stream(w.fc, nullptr);
        w.ac = avcodec_alloc_context3(acodec);
        if (!w.as || !w.ac) return fail("out of memory");
        // Planar float: with one channel there is a single plane, so samples can be copied in
        // unchanged.
        w.ac->sample_fmt = AV_SAMPLE_FMT_FLTP;
        w.ac->sample_rate = clip.audioRate;
        AVChannelLayout mono = AV_CHANNEL_LAYOUT_MONO;
        av_channel_layout_copy(&w.ac->ch_layout, &mono);
        w.ac->bit_rate = 64'000;
        w.ac->time_base = AVRational{1, clip.audioRate};
        if (w.fc->oformat->flags & AVFMT_GLOBALHEADER) w.ac->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        if (avcodec_open2(w.ac, acodec, nullptr) < 0) return fail("cannot open the AAC encoder");
        avcodec_parameters_from_context(w.as->codecpar, w.ac);
        w.as->time_base = w.ac->time_base;
    }

    if (avio_open(&w.fc->pb, path.c_str(), AVIO_FLAG_WRITE) < 0) return fail("cannot write " + path);
    w.opened = true;
    if (avformat_write_header(w.fc, nullptr) < 0) return fail("cannot write the header");

    w.sws = sws_getContext(clip.width, clip.height, AV_PIX_FMT_RGBA, clip.width, clip.height, pixels,
                           SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (!w.sws) return fail("no colour converter");
    std::vector<std::uint8_t> rgba;
    // Pictures and sound interleaved by time, so the file plays from its start as it is read.
    int audioAt = 0;
    const int audioTotal = int(clip.audio.size());
    // Runs one step past the last picture, to write the sound that remains.
    for (int i = 0; i <= clip.frameCount; ++i) {
        if (w.ac) {
            // Sound goes in up to the start of picture i: at 25 frames a second and 44100 Hz,
            // picture 3 needs 5292 samples. Blocks of 1024 bring `audioAt` to 6144. The wide
            // product avoids overflow in long clips.
            int until = i == clip.frameCount
                            ? audioTotal
                            : std::min(audioTotal, int((long long)i * clip.audioRate / clip.frameRate));
            while (audioAt < until) {
                int n = std::min(w.ac->frame_size > 0 ? w.ac->frame_size : 1024, audioTotal - audioAt);
                AVFrame* af = av_frame_alloc();
                af->nb_samples = n;
                af->format = w.ac->sample_fmt;
                af->sample_rate = w.ac->sample_rate;
                av_channel_layout_copy(&af->ch_layout, &w.ac->ch_layout);
                bool ok = av_frame_get_buffer(af, 0) >= 0;
                if (ok) {
                    std::copy_n(clip.audio.data() + audioAt, n, reinterpret_cast<float*>(af->data[0]));
                    // The encoder's time unit is one sample, so the position serves as the
                    // timestamp.
                    af->pts = audioAt;
                    ok = w.encode(w.ac, w.as, af);
                }
                av_frame_free(&af);
                if (!ok) return fail("cannot encode the sound");
                audioAt += n;
            }
        }
        if (i == clip.frameCount) break;
        // Cleared for each picture, so pixels that `draw` leaves alone are zero and not remains of
        // the previous one.
        rgba.assign(std::size_t(clip.width) * std::size_t(clip.height) * 4, 0);
        clip.draw(i, rgba);
        // The encoder may still hold the previous picture's buffer, so each picture gets a new
        // one.
        av_frame_unref(w.frame);
        w.frame->format = pixels;
        w.frame->width = clip.width;
        w.frame->height = clip.height;
        if (av_frame_get_buffer(w.frame, 0) < 0) return fail("out of memory");
        const std::uint8_t* src[4] = {rgba.data(), nullptr, nullptr, nullptr};
        int stride[4] = {clip.width * 4, 0, 0, 0};
        sws_scale(w.sws, src, stride, 0, clip.height, w.frame->data, w.frame->linesize);
        w.frame->pts = i;
        if (!w.encode(w.vc, w.vs, w.frame)) return fail("cannot encode frame " + std::to_string(i));
    }
    // Encoders can hold back packets; a null frame brings them out, which has to happen before the
    // trailer.
    if (!w.encode(w.vc, w.vs, nullptr) || (w.ac && !w.encode(w.ac, w.as, nullptr)))
        return fail("cannot finish the encoders");
    if (av_write_trailer(w.fc) < 0) return fail("cannot finish the file");
    return true;
}

}  // namespace qm
