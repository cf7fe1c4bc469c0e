/*
 * Builds a zip with libzip: the entries are queued in the order given, then written together when
 * the archive is closed.
 */
#include "support/ZipFile.h"

#include <zip.h>

#include <cstdlib>
#include <cstring>
#include <stdexcept>

void WriteZip(const std::filesystem::path& file, const std::vector<ZipEntry>& entries) {
    int code = 0;
    // Truncating drops the entries of a zip already at this path.
    zip_t* archive = zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!archive) throw std::runtime_error("cannot write the zip " + file.string());
    for (const auto& e : entries) {
        if (e.name.ends_with('/')) {
            if (zip_dir_add(archive, e.name.c_str(), ZIP_FL_ENC_UTF_8) < 0)
                throw std::runtime_error(zip_strerror(archive));
            continue;
        }
        // The archive frees the copy. It takes the text's terminator too, so that an empty entry's copy is still
        // some memory.
        auto* copy = static_cast<char*>(std::malloc(e.text.size() + 1));
        std::memcpy(copy, e.text.c_str(), e.text.size() + 1);
        // The last argument hands the buffer to libzip, which releases it with free, hence malloc.
        // The length leaves out the terminator: "abc" takes 4 bytes here and 3 in the zip.
        zip_source_t* source = zip_source_buffer(archive, copy, e.text.size(), 1);
        if (zip_file_add(archive, e.name.c_str(), source, ZIP_FL_ENC_UTF_8) < 0) {
            throw std::runtime_error(zip_strerror(archive));
        }
    }
    // libzip reads the queued buffers and writes the file here, so a disk error shows up at this
    // call.
    if (zip_close(archive) != 0) throw std::runtime_error("cannot close the zip " + file.string());
}
