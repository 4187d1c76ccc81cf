#include "console/text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "console/errors.h"
#include "console/file_names.h"
#include "console/system_calls.h"

namespace {

// Passes the buffer on to the file; a file that takes only part of it is full (101).
void flush_buffer(TextStream& stream) {
    if (stream.fill == 0) return;
    ssize_t written = write_fully(stream.handle, stream.buffer, static_cast<std::size_t>(stream.fill));
    if (written < 0)
        set_io_error(io_error_from_errno(errno));
    else if (written < stream.fill)
        set_io_error(ERROR_DISK_WRITE);
    stream.fill = 0;
}

void open_stream(TextStream& stream, int flags, StreamMode mode) {
    if (stream.mode != StreamMode::CLOSED) close_text(stream);
    stream.fill = 0;
    stream.position = 0;
    stream.handle = open_named_file(stream.name, flags);
    stream.mode = stream.handle < 0 ? StreamMode::CLOSED : mode;
}

// Cuts the file at the first end-of-file mark in its last 128 bytes and places the
// handle where writing starts.
void cut_at_end_of_file_mark(TextStream& stream) {
    off_t size = lseek(stream.handle, 0, SEEK_END);
    if (size < 0) {
        set_io_error(io_error_from_errno(errno));
        return;
    }
    off_t tail_start = std::max<off_t>(0, size - TEXT_BUFFER_BYTES);
    uint8_t tail[TEXT_BUFFER_BYTES];
    ssize_t got = read_fully(stream.handle, tail, static_cast<std::size_t>(size - tail_start), tail_start);
    if (got < 0) {
        set_io_error(io_error_from_errno(errno));
        return;
    }
    const uint8_t* mark = std::find(tail, tail + got, END_OF_FILE_MARK);
    if (mark == tail + got) return;
    off_t cut = tail_start + (mark - tail);
    if (cut_file(stream.handle, cut) != 0 || lseek(stream.handle, cut, SEEK_SET) < 0)
        set_io_error(io_error_from_errno(errno));
}

}  // namespace

void bind_text(TextStream& stream, std::string_view name) {
    stream = TextStream{};
    stream.kind = StreamKind::TEXT_FILE;
    std::size_t n = std::min<std::size_t>(name.size(), TEXT_NAME_CHARS);
    std::memcpy(stream.name, name.data(), n);
    stream.name[n] = '\0';
}

void open_text_read(TextStream& stream) { open_stream(stream, O_RDONLY, StreamMode::READING); }

void create_text(TextStream& stream) { open_stream(stream, O_WRONLY | O_CREAT | O_TRUNC, StreamMode::WRITING); }

void append_text(TextStream& stream) {
    open_stream(stream, O_RDWR, StreamMode::WRITING);
    if (stream.mode == StreamMode::CLOSED) return;
    cut_at_end_of_file_mark(stream);
    if (io_error != 0) {
        close_file(stream.handle);
        stream.mode = StreamMode::CLOSED;
    }
}

void end_unfinished_line(TextStream& stream) {
    if (io_error != 0 || stream.mode != StreamMode::WRITING) return;
    off_t end = lseek(stream.handle, 0, SEEK_CUR);
    if (end < 0) {
        set_io_error(io_error_from_errno(errno));
        return;
    }
    if (end == 0) return;
    uint8_t last = 0;
    ssize_t got = read_fully(stream.handle, &last, 1, end - 1);
    if (got < 0) set_io_error(io_error_from_errno(errno));
    else if (got == 1 && last != '\n') write_text(stream, "\r\n");
}

void write_text(TextStream& stream, std::string_view bytes) {
    if (io_error != 0) return;
    if (stream.mode != StreamMode::WRITING) {
        set_io_error(ERROR_NOT_OPEN_FOR_OUTPUT);
        return;
    }
    for (char c : bytes) {
        stream.buffer[stream.fill++] = static_cast<uint8_t>(c);
        if (stream.fill == TEXT_BUFFER_BYTES) {
            flush_buffer(stream);
            if (io_error != 0) return;
        }
    }
}

void sync_text(TextStream& stream) {
    if (stream.mode != StreamMode::WRITING) {
        set_io_error(ERROR_NOT_OPEN_FOR_OUTPUT);
        return;
    }
    if (io_error != 0) return;
    flush_buffer(stream);
    if (io_error == 0 && sync_file(stream.handle) != 0) set_io_error(io_error_from_errno(errno));
}

void close_text(TextStream& stream) {
    if (stream.mode == StreamMode::CLOSED) {
        set_io_error(ERROR_FILE_NOT_OPEN);
        return;
    }
    if (stream.kind != StreamKind::TEXT_FILE) {
        stream.mode = StreamMode::CLOSED;
        return;
    }
    if (stream.mode == StreamMode::WRITING && io_error == 0) flush_buffer(stream);
    if (close_file(stream.handle) != 0 && io_error == 0) set_io_error(io_error_from_errno(errno));
    stream.mode = StreamMode::CLOSED;
    stream.fill = 0;
}
