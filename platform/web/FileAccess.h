#pragma once
// The JavaScript side of the web files (FileAccess.js): sources are the inputs,
// sinks the outputs, each named by a small handle.
#include <cstddef>
#include <cstdint>

extern "C" {

// A handle, and the size at *size; -1 when nothing readable has that name.
int tavolin_source_open(const char* path, double* size);
// 1 when exactly n bytes at pos were copied to dst.
int tavolin_source_read(int handle, double pos, std::uint8_t* dst, std::size_t n);
void tavolin_source_close(int handle);

int tavolin_sink_open(const char* path);
// Appends count pieces, each a (pointer, length) pair.
void tavolin_sink_write(int handle, const void* pieces, std::size_t count);
// What is written next replaces the first bytes.
void tavolin_sink_rewind(int handle);
// 1 when the whole was offered (the page) or written (Node).
int tavolin_sink_commit(int handle);
void tavolin_sink_close(int handle);
}
