// SPDX-License-Identifier: MIT
#include "core/import/gdtf/gdtf_archive.h"

#include <zip.h>

#include <algorithm>
#include <cstdint>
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

std::uint64_t LittleEndian(std::string_view bytes, std::size_t at, std::size_t width) {
  std::uint64_t value = 0;
  for (std::size_t i = width; i-- > 0;) {
    value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
  }
  return value;
}

// The entries the end of the central directory declares (zip64's where it
// has one), read before the library lays out a record for each; 0 where
// there is no such end, which the library then refuses.
std::uint64_t DeclaredEntries(std::string_view archive) {
  constexpr std::string_view kEnd("PK\x05\x06", 4);
  constexpr std::string_view kZip64Locator("PK\x06\x07", 4);
  constexpr std::string_view kZip64End("PK\x06\x06", 4);
  constexpr std::size_t kEndSize = 22;
  constexpr std::size_t kLocatorSize = 20;
  const std::size_t end = archive.size() < kEndSize ? std::string_view::npos : archive.rfind(kEnd);
  if (end == std::string_view::npos || end + kEndSize > archive.size()) {
    return 0;
  }
  std::uint64_t entries = LittleEndian(archive, end + 10, 2);
  if (end >= kLocatorSize && archive.substr(end - kLocatorSize, 4) == kZip64Locator) {
    const std::uint64_t record = LittleEndian(archive, end - kLocatorSize + 8, 8);
    if (archive.size() >= 40 && record <= archive.size() - 40 && archive.substr(record, 4) == kZip64End) {
      entries = std::max(entries, LittleEndian(archive, record + 32, 8));
    }
  }
  return entries;
}

GdtfDescription TooManyEntries(std::uint64_t entries) {
  return Refused("the archive holds " + std::to_string(entries) + " entries, more than the " +
                 std::to_string(kMaxGdtfEntries) + " a GDTF file is read with");
}

}  // namespace

GdtfDescription ReadGdtfDescription(std::string_view archive) {
  if (const std::uint64_t entries = DeclaredEntries(archive); entries > kMaxGdtfEntries) {
    return TooManyEntries(entries);
  }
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
  if (const auto entries = static_cast<std::uint64_t>(std::max<zip_int64_t>(zip_get_num_entries(zip.get(), 0), 0));
      entries > kMaxGdtfEntries) {
    return TooManyEntries(entries);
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
