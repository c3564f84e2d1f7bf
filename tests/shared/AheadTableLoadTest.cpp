// The tables read ahead on a thread of their own give what a reading on the calling thread gives:
// the same store, the same messages in the same order (shown on the calling thread, and only when
// it asks for the tables, each with the bar where it stood), the same error text and the same
// positions of the progress bar.
#include "AheadTableLoad.h"
#include "Lookup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Dialogs.h"
#include "ScriptedDialogs.h"
#include "TempDir.h"

namespace fs = std::filesystem;

namespace {
struct Positions final : LoadProgress {
    std::vector<int> seen;
    void setPosition(int position) override { seen.push_back(position); }
};

// Where the bar stood at each message shown.
class BarAtMessages final : public ForwardingDialogs {
  public:
    explicit BarAtMessages(const Positions& bar) : bar_(bar) {}
    void showMessage(const std::string& text) override {
        at.push_back(bar_.seen.empty() ? -1 : bar_.seen.back());
        ForwardingDialogs::showMessage(text);
    }
    std::vector<int> at;

  private:
    const Positions& bar_;
};

struct Reading {
    std::unique_ptr<Lookup> tables;
    std::vector<std::string> messages;
    std::vector<int> barAtMessages;
    std::string errors;
    std::vector<int> positions;
};

void replaceIn(const TempDir& dir, const std::string& relative, const std::string& what, const std::string& by) {
    std::string bytes = readFileBytes(dir.path() / relative);
    const std::size_t at = bytes.find(what);
    ASSERT_NE(at, std::string::npos) << what;
    dir.write(relative, bytes.replace(at, what.size(), by));
}
} // namespace

TEST(AheadTableLoad, GivesWhatAReadingOnTheCallingThreadGives) {
    TempDir dir;
    fs::copy(AC_SAMPLE_DATA, dir.path() / "Data", fs::copy_options::recursive);
    const fs::path data = dir.path() / "Data";
    // Damage in several tables, each read at another step, and a missing one.
    replaceIn(dir, "Data/Talents.mo2data", "\t0\t", "\tnone\t");
    replaceIn(dir, "Data/Equipment.mo2data", "\tAdventuring\xB7\t", "\tAdventurin\xB7\t");
    replaceIn(dir, "Data/Creatures/AshHound.mo2creature", "\xB7" "Dex\t8", "\xB7" "Dex\teight");
    fs::remove(data / "Knacks.mo2data");

    Reading here;
    {
        ScriptedDialogs script;
        DialogsScope scope(script);
        Positions positions;
        BarAtMessages bar(positions);
        here.tables = std::make_unique<Lookup>(dir.path());
        here.tables->LoadAll(here.errors, &positions);
        here.messages = script.messages();
        here.positions = positions.seen;
        here.barAtMessages = bar.at;
    }
    ASSERT_GE(here.messages.size(), 3u);

    Reading ahead;
    {
        ScriptedDialogs script;
        DialogsScope scope(script);
        Positions positions;
        BarAtMessages bar(positions);
        AheadTableLoad load(dir.path());
        EXPECT_EQ(load.folder(), dir.path());
        EXPECT_TRUE(script.messages().empty()); // nothing is shown before the tables are asked for
        ahead.tables = load.finish(ahead.errors, &positions);
        ahead.messages = script.messages();
        ahead.positions = positions.seen;
        ahead.barAtMessages = bar.at;
    }
    ASSERT_NE(ahead.tables, nullptr);
    EXPECT_EQ(ahead.messages, here.messages);
    EXPECT_EQ(ahead.barAtMessages, here.barAtMessages);
    EXPECT_EQ(ahead.errors, here.errors);
    // The bar may skip a position the reading passed while nobody waited, never go back or end short.
    EXPECT_TRUE(std::is_sorted(ahead.positions.begin(), ahead.positions.end()));
    ASSERT_FALSE(ahead.positions.empty());
    EXPECT_EQ(ahead.positions.back(), 100);
    for (int p : ahead.positions)
        EXPECT_NE(std::find(here.positions.begin(), here.positions.end(), p), here.positions.end()) << p;

    const Lookup& a = *ahead.tables;
    const Lookup& h = *here.tables;
    EXPECT_EQ(a.BasePath, h.BasePath);
    const std::pair<int, int> counts[] = {
        {a.RaceCount, h.RaceCount},         {a.TalentCount, h.TalentCount},   {a.KnackCount, h.KnackCount},
        {a.DisciplineCount, h.DisciplineCount}, {a.SpellListCount, h.SpellListCount},
        {a.AdventuringItemCount, h.AdventuringItemCount}, {a.ThreadItemCount, h.ThreadItemCount},
        {a.CreatureCount, h.CreatureCount}, {a.NameCount, h.NameCount},
    };
    for (const auto& [got, wanted] : counts) EXPECT_EQ(got, wanted);
    ASSERT_GT(a.RaceCount, 1);
    EXPECT_EQ(a.Races[1].Name, h.Races[1].Name);
    EXPECT_EQ(a.diceText(12), h.diceText(12));
}
