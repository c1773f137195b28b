/*
 * Names the language-table keys that the pop-ups, the countdown and the loading cover look up, so
 * that code refers to a text by its use and not by its number. kAll repeats them for the table
 * check, so a new key has to be entered there too and the size of 18 raised. Too many entries do
 * not compile, but a size raised without an entry leaves a null pointer at the end.
 */
#pragma once

#include <array>

namespace pf::ads::texts {

// The hub's text keys of the advertising pop-ups (the language table, Config/Language).
inline constexpr const char* kWelcomeTitle = "TXT_NO_80001";
inline constexpr const char* kWelcomeMessage = "TXT_NO_80002";
inline constexpr const char* kClaim = "TXT_NO_20001";
// Labels the upper, green button of the welcome pop-up; kClaim labels the gold one below it.
inline constexpr const char* kClaimDouble = "TXT_NO_80003";
inline constexpr const char* kWelcomeBackTitle = "TXT_NO_80004";
inline constexpr const char* kWelcomeBackMessage = "TXT_NO_80005";
inline constexpr const char* kWatchVideo = "TXT_NO_80006";
// Used twice for the same button: as its first label text and as the key that it then follows.
inline constexpr const char* kNoThanks = "TXT_NO_80007";
inline constexpr const char* kRateTitle = "TXT_NO_80008";
inline constexpr const char* kRateMessage = "TXT_NO_80009";
inline constexpr const char* kRate = "TXT_NO_80010";
inline constexpr const char* kLater = "TXT_NO_80011";
// Followed by the seconds left: "ad starts in: 4".
inline constexpr const char* kCountdown = "TXT_NO_80012";
// The countdown pop-up has this title but no message key; kCountdown is the changing line beneath
// it.
inline constexpr const char* kCountdownTitle = "TXT_NO_80013";
inline constexpr const char* kSkipWithVideo = "TXT_NO_80014";
inline constexpr const char* kClose = "TXT_NO_80015";
inline constexpr const char* kLoading = "TXT_NO_10002";
// The large heading of the loading cover, above kLoading.
inline constexpr const char* kAppName = "TXT_NO_10001";

// Every key above, for the check that the table has them all.
inline constexpr std::array<const char*, 18> kAll = {kWelcomeTitle,
                                                     kWelcomeMessage,
                                                     kClaim,
                                                     kClaimDouble,
                                                     kWelcomeBackTitle,
                                                     kWelcomeBackMessage,
                                                     kWatchVideo,
                                                     kNoThanks,
                                                     kRateTitle,
                                                     kRateMessage,
                                                     kRate,
                                                     kLater,
                                                     kCountdown,
                                                     kCountdownTitle,
                                                     kSkipWithVideo,
                                                     kClose,
                                                     kLoading,
                                                     kAppName};

}  // namespace pf::ads::texts
