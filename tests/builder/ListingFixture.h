/*
 * Runs the listings against a real character and rule set without a window, recording the
 * paragraphs so that tests can compare them. A test hands its character to use(), which ties the
 * services and the listing window to it, then calls full() or brief(), which pass everything on
 * through input() and fill the sink. The rule set is shared by the tests of one process, so a test
 * should change its character and not the lookup.
 */
#pragma once
// The sample rule set and the globals the listings reach, for the listing tests.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "Character.h"
#include "Dialogs.h"
#include "LPBreakDown.h"
#include "Listings.h"
#include "Lookup.h"
#include "MainFormServices.h"
#include "Options.h"
#include "WindowGlobalsScope.h"
#include "RichText.h"
#include "SampleCharacter.h"
#include "ScriptedDialogs.h"

namespace listingtest {

// The static is filled on the first call and kept until the process ends. Dialogs are silenced
// only while loading, and the text in errors is dropped, so a failed load shows up first in the
// tests' own expectations.
inline Lookup& sampleLookup() {
    static const std::unique_ptr<Lookup> loaded = [] {
        SilentDialogs silent;
        DialogsScope scope(silent);
        auto lookup = std::make_unique<Lookup>(std::filesystem::path(AC_SAMPLE_DATA).parent_path());
        std::string errors;
        lookup->LoadAll(errors, nullptr);
        return lookup;
    }();
    return *loaded;
}

// One paragraph a line: its tab stops (points, comma-separated), " | ", its text.
inline std::string dump(const RecordingRichText& sink) {
    // %g drops trailing zeros, so a stop at 72.0 is written as 72 and one at 72.5 as 72.5. A
    // paragraph without stops starts with " | ".
    std::string out;
    for (const auto& p : sink.paragraphs) {
        std::string stops;
        for (double t : p.tabs) {
            char buffer[32];
            std::snprintf(buffer, sizeof buffer, "%g", t);
            if (!stops.empty()) stops += ",";
            stops += buffer;
        }
        out += stops + " | " + p.text + "\n";
    }
    return out;
}

// Member order matters: scope needs dialogs, and globals takes the addresses of services, options
// and breakdown, so those are declared first and destroyed last.
class ListingTest : public ::testing::Test {
  public:
    ScriptedDialogs dialogs;
    DialogsScope scope{dialogs};
    OptionsFormFields options;
    MainFormServices services;
    LPBreakDownRecord breakdown;
    WindowGlobalsScope globals{&services, &options, &breakdown};
    std::unique_ptr<Character> character;
    std::unique_ptr<PlainListingWindow> window;
    RecordingRichText sink;

    void SetUp() override {
        services.lookup = &sampleLookup();
        use(std::make_unique<Character>());
    }
    // Frees the previous character, so a reference taken from ch() before this call must not be
    // used after it.
    void use(std::unique_ptr<Character> c) {
        character = std::move(c);
        services.currentCharacter = character.get();
        window = std::make_unique<PlainListingWindow>(*character);
    }
    Lookup& lookup() { return sampleLookup(); }
    Character& ch() { return *character; }
    ListingInput input() { return {*character, lookup(), options, *window}; }
    std::string full() {
        MakeCharacterListing(sink, input());
        return sink.text();
    }
    std::string brief() {
        MakeShortDescription(sink, input());
        return sink.text();
    }
};

} // namespace listingtest
