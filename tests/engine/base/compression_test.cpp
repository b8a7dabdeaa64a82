/*
 * Checks that compressed data comes back byte for byte and that expansion refuses input that is
 * cut, foreign or larger than the caller's limit, first in memory and then through files. The file
 * checks build on each other: a later step relies on what an earlier one left in the folder.
 * Hashes are compared with fixed values, and a file's hash with that of the same bytes in memory.
 */
#include "engine/base/compression.h"

#include <gtest/gtest.h>

#include "engine/base/files.h"
#include "engine/base/hash.h"
#include "support/sandbox.h"

namespace engine {
namespace {

using namespace std::string_literals;

TEST(Compression, RoundTripsAndRefusesCutOrOversizedStreams) {
    std::string large;
    for (int i = 0; i < 40'000; ++i) large += std::to_string(i * 7919);
    // Both codecs share one signature, so one body serves both. A refused expansion tests as
    // false, which keeps it apart from the valid empty text on the next line.
    for (const auto& [compress, expand] : {std::pair(&gzip, &gunzip), std::pair(&lzmaCompress, &lzmaDecompress)}) {
        EXPECT_EQ(expand(compress(""), 0), "");
        const std::string packed = compress(large);
        EXPECT_LT(packed.size(), large.size());
        EXPECT_TRUE(expand(packed, large.size()) == large);
        // The limit is inclusive: the exact size passes and one byte less fails.
        EXPECT_FALSE(expand(packed, large.size() - 1));
        EXPECT_FALSE(expand(packed.substr(0, packed.size() / 2), large.size()));
        EXPECT_FALSE(expand("", large.size()));
        EXPECT_FALSE(expand(std::string(64, '\xff'), large.size()));
    }
}

TEST(Compression, StreamsHaveTheStandardHeaders) {
    // The s suffix keeps the NUL bytes; a plain literal would end at the first. The last four
    // bytes are the modification time, written as zero.
    EXPECT_EQ(gzip("text").substr(0, 8), "\x1f\x8b\x08\0\0\0\0\0"s);
    // Bytes 5 to 12 hold the unpacked size, low byte first: 258 is 0x0102, hence 02 01 and six
    // zeros.
    EXPECT_EQ(lzmaCompress(std::string(258, 'a')).substr(5, 8), "\x02\x01\0\0\0\0\0\0"s);
}

TEST(Compression, AFileUnpacksUpToItsLimitAndNoFurther) {
    const auto folder = test::Sandbox::folder();
    std::string bytes;
    for (int i = 0; i < 100'000; ++i) bytes += std::to_string(i * 7919);
    writeFile(folder / "packed", lzmaCompress(bytes));
    writeFile(folder / "out", "old");
    const auto limit = static_cast<std::uint64_t>(bytes.size());

    EXPECT_EQ(lzmaDecompressFile(folder / "packed", folder / "out", limit - 1), Unpacked::TooLarge);
    EXPECT_EQ(readFile(folder / "out"), "old");
    EXPECT_EQ(lzmaDecompressFile(folder / "packed", folder / "out", limit), Unpacked::Done);
    EXPECT_TRUE(readFile(folder / "out") == bytes);

    const std::string packed = lzmaCompress(bytes);
    for (const std::string& damaged : {packed.substr(0, packed.size() / 2), std::string(64, '\xff'), std::string()}) {
        writeFile(folder / "damaged", damaged);
        // Source and target are the same file here, so a failed unpacking must not have touched
        // its input.
        EXPECT_EQ(lzmaDecompressFile(folder / "damaged", folder / "damaged", limit), Unpacked::Damaged);
        EXPECT_EQ(readFile(folder / "damaged"), damaged);
    }
    EXPECT_EQ(lzmaDecompressFile(folder / "missing", folder / "out", limit), Unpacked::Damaged);
    // Unpacking onto itself works only if the packed bytes stay readable until the whole result
    // exists.
    EXPECT_EQ(lzmaDecompressFile(folder / "packed", folder / "packed", limit), Unpacked::Done);
    EXPECT_TRUE(readFile(folder / "packed") == bytes);
    for (const auto& file : std::filesystem::directory_iterator(folder)) EXPECT_NE(file.path().extension(), ".tmp");
}

TEST(Hash, KnownValuesAndTheirTextForm) {
    EXPECT_EQ(md5Hex(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(md5Hex("abc"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(Hash128::of("").text(), "99aa06d3014798d86001c324468d497f");
    EXPECT_EQ(Hash128::parse(Hash128{1, 2}.text()), (Hash128{1, 2}));
    // One digit short, one too many, and the right length with a non-hexadecimal character: each
    // gives the default value instead of an error.
    for (const std::string& text : {std::string(31, '1'), std::string(33, '1'), std::string(31, '1') + "g"}) {
        EXPECT_EQ(Hash128::parse(text), Hash128{}) << text;
    }
}

TEST(Hash, OfAFileIsOfItsBytesInAnyNumberOfBlocks) {
    const auto file = test::Sandbox::folder() / "hashed";
    // 200,001 is odd, so it ends in a partial block for any even block size.
    for (const std::size_t size : {0, 1, 65'536, 200'001}) {
        std::string bytes(size, '\0');
        // The pattern repeats every 251 bytes, a prime, so swapped or repeated blocks would change
        // the hash.
        for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(i * 31 % 251);
        writeFile(file, bytes);
        EXPECT_EQ(Hash128::ofFile(file), Hash128::of(bytes)) << size;
    }
    EXPECT_FALSE(Hash128::ofFile(test::Sandbox::folder() / "missing"));
    EXPECT_FALSE(Hash128::ofFile(test::Sandbox::folder()));
}

}  // namespace
}  // namespace engine
