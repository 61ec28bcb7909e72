// SPDX-License-Identifier: MIT
#include "core/import/gdtf/gdtf_archive.h"

#include <zip.h>

#include <memory>

namespace zandrel {
namespace {

struct ArchiveCloser {
  void operator()(zip_t* archive) const { zip_discard(archive); }
};
struct EntryCloser {
  void operator()(zip_file_t* entry) const { zip_fclose(entry); }
};

GdtfDescription Refused(std::string problem) { return {std::nullopt, std::move(problem)}; }

}  // namespace

GdtfDescription ReadGdtfDescription(std::string_view archive) {
  zip_error_t error;
  zip_error_init(&error);
  // The source reads the caller's bytes in place and is owned by the archive
  // once it opens.
  zip_source_t* source = zip_source_buffer_create(archive.data(), archive.size(), 0, &error);
  if (source == nullptr) {
    zip_error_fini(&error);
    return Refused("it cannot be opened as a zip archive");
  }
  std::unique_ptr<zip_t, ArchiveCloser> zip(zip_open_from_source(source, ZIP_RDONLY, &error));
  if (!zip) {
    zip_source_free(source);
    std::string reason = zip_error_strerror(&error);
    zip_error_fini(&error);
    return Refused("it is no GDTF file, which is a zip archive: " + reason);
  }
  zip_error_fini(&error);
  const zip_int64_t entries = zip_get_num_entries(zip.get(), 0);
  if (entries > kMaxGdtfEntries) {
    return Refused("the archive holds " + std::to_string(entries) + " entries, more than the " +
                   std::to_string(kMaxGdtfEntries) + " a GDTF file is read with");
  }
  const zip_int64_t index = zip_name_locate(zip.get(), kGdtfDescriptionEntry.data(), 0);
  if (index < 0) {
    return Refused("the archive holds no " + std::string(kGdtfDescriptionEntry));
  }
  std::unique_ptr<zip_file_t, EntryCloser> entry(zip_fopen_index(zip.get(), static_cast<zip_uint64_t>(index), 0));
  if (!entry) {
    return Refused(std::string(kGdtfDescriptionEntry) + " cannot be unpacked: " + zip_strerror(zip.get()));
  }
  // Read one byte past the cap whatever the entry's header claims, so a
  // header that lies about the size cannot unpack more.
  std::string xml;
  char buffer[16384];
  for (;;) {
    const zip_int64_t read = zip_fread(entry.get(), buffer, sizeof buffer);
    if (read < 0) {
      return Refused(std::string(kGdtfDescriptionEntry) + " cannot be unpacked: " + zip_file_strerror(entry.get()));
    }
    if (read == 0) {
      break;
    }
    xml.append(buffer, static_cast<std::size_t>(read));
    if (xml.size() > kMaxGdtfDescriptionBytes) {
      return Refused(std::string(kGdtfDescriptionEntry) + " unpacks to more than " +
                     std::to_string(kMaxGdtfDescriptionBytes >> 20) + " MB, far more than any fixture's description");
    }
  }
  return {std::move(xml), {}};
}

}  // namespace zandrel
