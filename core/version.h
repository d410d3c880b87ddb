#pragma once

// The program's version and the maker's support addresses.
namespace version {
inline constexpr const char* kCompanyName = "다스트로Soft";
inline constexpr const char* kProductName = "벨무어";
inline constexpr int kMajor = 1;
inline constexpr int kMinor = 61;
inline constexpr int kRevision = 165;
inline constexpr const char* kSupportHost = "www.dastrosoft.example";
inline constexpr const char* kSupportHomeUrl = "https://www.dastrosoft.example/";
inline constexpr const char* kRemoteSupportUrl = "https://remote.support.example/dastro";
inline constexpr const char* kSupportPhone = "1588-0000";
// The page the data-access download question opens.
inline constexpr const char* kDataAccessDownloadUrl =
    "https://www.dastrosoft.example/inc/download.php?type=etc_store&filename=mdac.EXE";
}  // namespace version
