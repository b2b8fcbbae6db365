/*
 * Opens a zip archive over bytes in memory and reads its entries under size limits. The
 * constructor checks the whole directory before any entry can be read. The public reads then take
 * the mutex, find the entry through locate and inflate it in a loop, as one zip handle is shared
 * by all of them. Problems with the archive are reported through fail, while a missing entry gives
 * an empty result.
 */
#include "movie/MovieArchive.h"

#include <zip.h>

#include <algorithm>
#include <array>
#include <memory>

#include "movie/MovieError.h"
#include "rt/MovieData.h"

namespace rt::movie {
namespace {

// Shifting by 20 rounds down to whole mebibytes: 1,572,864 bytes print as "1 MiB".
std::string mib(uint64_t bytes) {
    return std::to_string(bytes >> 20) + " MiB";
}

std::string zipErrorText(zip_error_t& error) {
    // The text belongs to the error object, so it is copied before zip_error_fini frees it.
    std::string text = zip_error_strerror(&error);
    zip_error_fini(&error);
    return text;
}

struct FileCloser {
    void operator()(zip_file_t* file) const { zip_fclose(file); }
};

}  // namespace

MovieArchive::MovieArchive(std::span<const uint8_t> bytes, std::shared_ptr<const void> keep)
    : keep_(std::move(keep)) {
    if (bytes.empty()) fail("the movie is empty (0 bytes)");
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
    if (!source) fail("cannot read the movie: " + zipErrorText(error));
    zip_ = zip_open_from_source(source, ZIP_RDONLY, &error);
    if (!zip_) {
        // A failed open leaves the source with the caller, so it is freed here; after a successful
        // open the archive owns it.
        zip_source_free(source);
        fail("the movie is not a valid zip archive: " + zipErrorText(error));
    }
    zip_error_fini(&error);
    try {
        checkDirectory();
    } catch (...) {
        // A throwing constructor runs no destructor: let the archive go here.
        zip_discard(zip_);
        zip_ = nullptr;
        throw;
    }
}

void MovieArchive::checkDirectory() {
    const zip_int64_t count = zip_get_num_entries(zip_, 0);
    if (count < 0) fail("the movie's zip directory cannot be read");
    if (static_cast<uint64_t>(count) > limits::kArchiveEntries)
        fail("the movie archive holds " + std::to_string(count) + " entries, more than the " +
             std::to_string(limits::kArchiveEntries) + " allowed");
    // The declared sizes are checked before anything is decompressed, so a small archive cannot make us
    // allocate or inflate more than the limits allow.
    uint64_t total = 0;
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(zip_, static_cast<zip_uint64_t>(i), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE))
            fail("archive entry " + std::to_string(i) + " cannot be read");
        // An entry without a usable name is reported by its index.
        const std::string name = (st.valid & ZIP_STAT_NAME) && st.name ? st.name : std::to_string(i);
        if (st.size > limits::kAssetBytes)
            fail("archive entry " + inQuotes(name) + " declares " + std::to_string(st.size) +
                 " bytes uncompressed, more than the " + mib(limits::kAssetBytes) + " one file may have");
        total += st.size;
        // Tested after each addition, so the sum exceeds the limit by at most one entry's size
        // before the loop ends.
        if (total > limits::kArchiveBytes)
            fail("the archive's files declare more than " + mib(limits::kArchiveBytes) +
                 " uncompressed in all");
    }
}

MovieArchive::~MovieArchive() {
    // Discarding closes the handle without writing anything back.
    if (zip_) zip_discard(zip_);
}

// Uses the shared zip handle without locking, so the caller must hold mutex_. When the result is
// -1, size is left as it was.
std::int64_t MovieArchive::locate(const std::string& name, size_t& size) {
    const zip_int64_t index = zip_name_locate(zip_, name.c_str(), 0);
    if (index < 0) return -1;
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(zip_, static_cast<zip_uint64_t>(index), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE))
        fail(inQuotes(name) + " cannot be read from the archive");
    size = static_cast<size_t>(st.size);
    return index;
}

std::optional<size_t> MovieArchive::declaredSize(const std::string& name) {
    std::lock_guard lock(mutex_);
    size_t size = 0;
    if (locate(name, size) < 0) return std::nullopt;
    return size;
}

std::vector<uint8_t> MovieArchive::readHead(const std::string& name, size_t count) {
    std::lock_guard lock(mutex_);
    size_t size = 0;
    const std::int64_t index = locate(name, size);
    if (index < 0) return {};
    std::unique_ptr<zip_file_t, FileCloser> file(zip_fopen_index(zip_, static_cast<zip_uint64_t>(index), 0));
    if (!file) return {};
    // The smaller of the two sizes bounds the buffer: asking for 64 bytes of a 10-byte entry
    // allocates 10.
    std::vector<uint8_t> out(std::min(count, size));
    size_t done = 0;
    while (done < out.size()) {
        const zip_int64_t got = zip_fread(file.get(), out.data() + done, out.size() - done);
        // An error ends the loop like the end of data does, and the caller gets the bytes read so
        // far.
        if (got <= 0) break;
        done += static_cast<size_t>(got);
    }
    out.resize(done);
    return out;
}

std::optional<std::vector<uint8_t>> MovieArchive::read(const std::string& name, size_t limit) {
    std::lock_guard lock(mutex_);
    size_t declared = 0;
    const std::int64_t index = locate(name, declared);
    if (index < 0) return std::nullopt;
    if (declared > limit)
        fail(inQuotes(name) + " declares " + std::to_string(declared) + " bytes, more than the " +
             mib(limit) + " allowed");
    // Declared after the lock, so the file is closed before the mutex is released, also when fail
    // throws.
    std::unique_ptr<zip_file_t, FileCloser> file(zip_fopen_index(zip_, static_cast<zip_uint64_t>(index), 0));
    if (!file) fail(inQuotes(name) + " cannot be opened in the archive: " + zip_strerror(zip_));

    // The declared size is within the limits checked above, so it can be taken up front. Never trust it
    // alone, though: stop at it, then make sure the data really ends there (this last read is also where
    // the checksum is verified).
    std::vector<uint8_t> out(declared);
    size_t done = 0;
    while (done < declared) {
        // One read may return less than asked, so each pass continues at done: with 100 bytes
        // declared and 60 received, the next call asks for 40 at offset 60.
        const zip_int64_t got = zip_fread(file.get(), out.data() + done, declared - done);
        if (got < 0) fail(inQuotes(name) + " is damaged: " + zip_file_strerror(file.get()));
        if (got == 0) break;
        done += static_cast<size_t>(got);
    }
    if (done < declared)
        fail(inQuotes(name) + " holds " + std::to_string(done) + " bytes, fewer than the " +
             std::to_string(declared) + " it declares");
    // For an entry declaring 100 bytes, this asks for byte 101. Zero means the data ended where it
    // should; an entry declaring 0 bytes skips the loop but still passes through here.
    std::array<uint8_t, 1> chunk;
    const zip_int64_t extra = zip_fread(file.get(), chunk.data(), 1);
    if (extra < 0) fail(inQuotes(name) + " is damaged: " + zip_file_strerror(file.get()));
    if (extra > 0)
        fail(inQuotes(name) + " holds more than the " + std::to_string(declared) + " bytes it declares");
    return out;
}

}  // namespace rt::movie
