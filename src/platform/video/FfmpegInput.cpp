// The demux and decode loop shared by the picture and the sound of a video.
#include "platform/video/FfmpegInput.h"

#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>

#include "platform/files/RegularFile.h"

namespace tolvi {

namespace {

constexpr int IoBufferSize = 64 * 1024;

int ReadFromFile(void* opaque, std::uint8_t* buffer, int size) {
    const int fd = *static_cast<const int*>(opaque);
    for (;;) {
        const ssize_t got = ::read(fd, buffer, static_cast<std::size_t>(size));
        if (got > 0)
            return static_cast<int>(got);
        if (got == 0)
            return AVERROR_EOF;
        if (errno != EINTR)
            return AVERROR(errno);
    }
}

std::int64_t SeekInFile(void* opaque, std::int64_t offset, int whence) {
    const int fd = *static_cast<const int*>(opaque);
    if (whence == AVSEEK_SIZE) {
        struct stat info {};
        return ::fstat(fd, &info) == 0 ? static_cast<std::int64_t>(info.st_size) : AVERROR(errno);
    }
    const off_t at = ::lseek(fd, static_cast<off_t>(offset), whence & ~AVSEEK_FORCE);
    return at < 0 ? AVERROR(errno) : static_cast<std::int64_t>(at);
}

}  // namespace

FfmpegInput::~FfmpegInput() {
    av_packet_free(&packet);
    avcodec_free_context(&codec);
    avformat_close_input(&format);
    if (io) {
        av_freep(&io->buffer);  // FFmpeg may have replaced the buffer it was given
        avio_context_free(&io);
    }
    if (fd >= 0)
        ::close(fd);
}

bool FfmpegInput::Open(const std::string& path, AVMediaType type) {
    // The game opens the file itself and FFmpeg only reads the bytes: a path is never taken for a
    // protocol (a web address, "pipe:"), and a FIFO or a device is refused without waiting on it.
    fd = OpenRegularFile(path.c_str());
    if (fd < 0)
        return false;
    auto* buffer = static_cast<unsigned char*>(av_malloc(IoBufferSize));
    if (!buffer)
        return false;
    io = avio_alloc_context(buffer, IoBufferSize, 0, &fd, ReadFromFile, nullptr, SeekInFile);
    if (!io) {
        av_free(buffer);
        return false;
    }
    format = avformat_alloc_context();
    if (!format)
        return false;
    format->pb = io;
    format->flags |= AVFMT_FLAG_CUSTOM_IO;
    // Only the AVI demuxer: other containers (or a picture renamed .avi) are not videos here.
    const AVInputFormat* avi = av_find_input_format("avi");
    if (!avi || avformat_open_input(&format, "", avi, nullptr) < 0) {
        format = nullptr;  // freed by the failed open, the byte reader left to us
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

}  // namespace tolvi
