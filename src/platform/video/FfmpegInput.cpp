// The demux and decode loop shared by the picture and the sound of a video.
#include "platform/video/FfmpegInput.h"

FfmpegInput::~FfmpegInput() {
    av_packet_free(&packet);
    avcodec_free_context(&codec);
    avformat_close_input(&format);
}

bool FfmpegInput::Open(const std::string& path, AVMediaType type) {
    // Only the AVI demuxer: other containers (or a picture renamed .avi) are not videos here.
    const AVInputFormat* avi = av_find_input_format("avi");
    if (!avi || avformat_open_input(&format, path.c_str(), avi, nullptr) < 0) {
        format = nullptr;
        return false;
    }
    if (avformat_find_stream_info(format, nullptr) < 0)
        return false;
    for (unsigned i = 0; i < format->nb_streams && streamIndex < 0; ++i)
        if (format->streams[i]->codecpar->codec_type == type)
            streamIndex = static_cast<int>(i);
    if (streamIndex < 0)
        return false;
    for (unsigned i = 0; i < format->nb_streams; ++i)
        format->streams[i]->discard = static_cast<int>(i) == streamIndex ? AVDISCARD_DEFAULT : AVDISCARD_ALL;

    const AVCodecParameters* parameters = Stream()->codecpar;
    const AVCodec* decoder = avcodec_find_decoder(parameters->codec_id);
    if (!decoder)
        return false;
    codec = avcodec_alloc_context3(decoder);
    if (!codec || avcodec_parameters_to_context(codec, parameters) < 0)
        return false;
    // Frames come back in the order they are asked for, without a pipeline of threads delaying them.
    codec->thread_count = 1;
    if (avcodec_open2(codec, decoder, nullptr) < 0)
        return false;
    packet = av_packet_alloc();
    return packet != nullptr;
}

FfmpegInput::Next FfmpegInput::NextFrame(AVFrame* frame) {
    for (;;) {
        const int received = avcodec_receive_frame(codec, frame);
        if (received == 0)
            return Next::Frame;
        if (received == AVERROR_EOF)
            return Next::End;
        if (received != AVERROR(EAGAIN))
            return Next::Damaged;
        if (inputEnded)
            return Next::End;
        if (av_read_frame(format, packet) < 0) {
            inputEnded = true;
            avcodec_send_packet(codec, nullptr);  // drain what the decoder still holds
            continue;
        }
        // An empty chunk repeats the previous frame; sent on, it would end the decoder's input.
        if (packet->stream_index != streamIndex || packet->size == 0) {
            av_packet_unref(packet);
            continue;
        }
        const int sent = avcodec_send_packet(codec, packet);
        av_packet_unref(packet);
        if (sent < 0 && sent != AVERROR(EAGAIN))
            return Next::Damaged;
    }
}

bool FfmpegInput::Seek(std::int64_t timestamp) {
    if (av_seek_frame(format, streamIndex, timestamp, AVSEEK_FLAG_BACKWARD) < 0)
        return false;
    avcodec_flush_buffers(codec);
    inputEnded = false;
    return true;
}
