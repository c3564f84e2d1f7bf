#pragma once
// Our own addresses behind the about box's links, kept in one place.
namespace links {
inline constexpr const char* ProductSite = "https://ambercairn.example.org/";
inline constexpr const char* GameSite = "https://ambercairn.example.org/ashenmoor/";
inline constexpr const char* NamesSite = "https://ambercairn.example.org/names/";
inline constexpr const char* ContactMail = "mailto:contact@ambercairn.example.org?subject=The%20Amber%20Cairn";
// Named in the spells tab's refusal to forget a spell that is not learned.
inline constexpr const char* BugReports = "bugs@ambercairn.example.org";
} // namespace links
