#pragma once
// TagLib reads the input through this stream: the run's own bytes up to an end (the
// Header Object's, where every tag stands), so that the tags need no file of their own,
// are never written, and a damaged size asks for no more than that part of the input.
#include "platform/ByteSource.h"

#include <tiostream.h>

#include <cstdint>

namespace tavolin {

class TagStream final : public TagLib::IOStream {
public:
    TagStream(ByteSource& source, std::uint64_t end);

    TagLib::FileName name() const override;
    TagLib::ByteVector readBlock(unsigned long length) override;
    bool readOnly() const override { return true; }
    bool isOpen() const override { return true; }
    void seek(long offset, Position from) override;
    long tell() const override;
    long length() override;

    // A read-only stream: TagLib asks for none of these of a file it only reads.
    void writeBlock(const TagLib::ByteVector&) override {}
    void insert(const TagLib::ByteVector&, unsigned long, unsigned long) override {}
    void removeBlock(unsigned long, unsigned long) override {}
    void truncate(long) override {}

private:
    ByteSource& source_;
    std::uint64_t end_;
    std::uint64_t position_ = 0;
};

}  // namespace tavolin
