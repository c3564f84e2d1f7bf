// Arbitrary bytes to the character-file reader, against the sample rule set or the small test rule
// set, answering the import questions Yes or No, from memory or through a file in a memory folder.
// Every character that loads is then computed on (legend points, checks, derived values, sorts,
// texts), saved, read back and saved again: both saves give the same bytes.
//
// First byte: bit 0 the small rule set, bit 1 answers Yes, bit 2 reads through a file.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <unistd.h>

#include "FuzzSupport.h"
#include "CharacterFileTables.h"
#include "Character.h"
#include "CharacterFile.h"
#include "Dialogs.h"
#include "Options.h"

namespace fs = std::filesystem;

namespace {

using fuzz::check;

// Shows nothing; answers every question with the answer set for the input.
class AnsweringDialogs : public SilentDialogs {
  public:
    MsgResult answer = MsgResult::No;
    MsgResult messageDlg(const std::string&, MsgType, MsgButtons buttons) override {
        if (buttons == MsgButtons::OK) return MsgResult::OK;
        if (buttons == MsgButtons::OKCancel) return answer == MsgResult::Yes ? MsgResult::OK : MsgResult::Cancel;
        return answer;
    }
    MsgResult messageDlg(const std::string& text, MsgType type, MsgButtons buttons, MsgResult) override {
        return messageDlg(text, type, buttons);
    }
};

const fs::path& folder() {
    static const fs::path path = fuzz::memoryFolder("character");
    return path;
}

// A loaded rule set and a copy of its skill tables, which a Yes to an import question changes.
struct RuleSet {
    std::unique_ptr<Lookup> lookup;
    decltype(Lookup::ArtisanSkills) artisan{};
    decltype(Lookup::KnowledgeSkills) knowledge{};
    decltype(Lookup::GeneralSkills) general{};
    int artisanCount = 0, knowledgeCount = 0, generalCount = 0;

    explicit RuleSet(std::unique_ptr<Lookup> loaded) : lookup(std::move(loaded)) {
        artisan = lookup->ArtisanSkills;
        knowledge = lookup->KnowledgeSkills;
        general = lookup->GeneralSkills;
        artisanCount = lookup->ArtisanSkillCount;
        knowledgeCount = lookup->KnowledgeSkillCount;
        generalCount = lookup->GeneralSkillCount;
    }

    void restoreSkills() {
        lookup->ArtisanSkills = artisan;
        lookup->KnowledgeSkills = knowledge;
        lookup->GeneralSkills = general;
        lookup->ArtisanSkillCount = artisanCount;
        lookup->KnowledgeSkillCount = knowledgeCount;
        lookup->GeneralSkillCount = generalCount;
    }
};

// A fresh character: one of two kept from input to input, set to a new character's state by
// copying a pristine one. A character is megabytes of records; building one from nothing (and the
// sanitizers' allocator mapping fresh pages for it) costs far more than an input.
class FreshCharacter {
  public:
    FreshCharacter() : character_(&slots()[used_++ % 2]) { *character_ = pristine(); }
    FreshCharacter(const FreshCharacter&) = delete;
    FreshCharacter& operator=(const FreshCharacter&) = delete;
    Character& operator*() { return *character_; }
    Character* get() { return character_; }
    Character* operator->() { return character_; }

    static void prepare() {
        pristine();
        slots();
    }

  private:
    static const Character& pristine() {
        static const auto character = std::make_unique<const Character>();
        return *character;
    }
    static Character* slots() {
        static const auto characters = std::make_unique<Character[]>(2);
        return characters.get();
    }
    static inline int used_ = 0;
    Character* character_;
};

AnsweringDialogs answering;
bool skillTablesChanged = false;

RuleSet& sampleRules() {
    static RuleSet rules = [] {
        // A copy of the sample rule set in the memory folder: imports rewrite its skill tables.
        const fs::path base = folder() / "sample";
        fs::create_directories(base);
        fs::copy(AC_SAMPLE_DATA, base / "Data", fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        auto lookup = std::make_unique<Lookup>(base);
        std::string errors;
        lookup->LoadAll(errors, nullptr);
        return RuleSet(std::move(lookup));
    }();
    return rules;
}

RuleSet& smallRules() {
    static RuleSet rules(charfiletables::makeLookup(folder() / "small"));
    return rules;
}

bool load(Character& character, std::string_view bytes, std::string& warnings, Lookup& lookup, bool throughFile) {
    if (!throughFile) return loadCharacterBytes(character, bytes, warnings, lookup);
    const fs::path file = folder() / "input.mo2";
    fuzz::writeFile(file, bytes);
    return loadCharacterFile(character, file.string(), warnings, lookup);
}

// Everything the windows compute on a loaded character, against its rule tables and the options'
// defaults, with no breakdown window.
void compute(Character& c, const Lookup& l) {
    const OptionsFormFields options;
    c.LegendPointsSpent(l, nullptr);
    std::string text;
    c.Validate(text, l, options);
    (void)c.Dexterity(), (void)c.Strength(), (void)c.Toughness();
    (void)c.Perception(), (void)c.Willpower(), (void)c.Charisma();
    (void)c.TotalBloodDamage(), (void)c.TotalBloodWounds(), (void)c.TotalDepatterning();
    (void)c.FreeTalentRanksLeft();
    (void)c.Initiative(l, 0), (void)c.Initiative(l, 1);
    (void)c.PhysicalDefense(l), (void)c.SpellDefense(l), (void)c.SocialDefense(l);
    for (int16_t mode = 0; mode <= 2; ++mode)
        (void)c.PhysicalArmor(mode), (void)c.MysticArmor(l, mode);
    c.BuildTalentList();
    (void)c.MovementText(l), (void)c.FlyingMovementText(l), (void)c.CarryingStrength();
    (void)c.UnconsciousnessRating(l), (void)c.DeathRating(l), (void)c.WoundThreshold(l);
    (void)c.RecoveryTestsText(l), (void)c.RecoveryStep(l), (void)c.MaximumKarma(), (void)c.KarmaStep();
    (void)c.MoneyLeft();
    (void)c.EquipmentWeight(), (void)c.EquipmentBloodDamage(), (void)c.EquipmentBloodWounds();
    c.SortSkills();
    c.SortSpells(l);
    c.SortEquipment(l);
    c.SortKnacks();
    (void)c.BloodMagicText(l);
    (void)c.PatternItemsText();
    (void)c.FamiliarData.DescriptionText(l, &c);
    (void)c.FamiliarData.LegendPointCost();
    (void)c.GroupPatternBond.LegendPointCost();
    c.Validate(text, l, options);
    c.LegendPointsSpent(l, nullptr);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    setDialogs(&answering);
    setSkillTablesChangedHandler([] { skillTablesChanged = true; });
    sampleRules();
    smallRules();
    FreshCharacter::prepare();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const unsigned flags = data[0];
    RuleSet& rules = (flags & 1) ? smallRules() : sampleRules();
    Lookup& lookup = *rules.lookup;
    answering.answer = (flags & 2) ? MsgResult::Yes : MsgResult::No;
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);

    FreshCharacter character;
    std::string warnings;
    if (load(*character, bytes, warnings, lookup, (flags & 4) != 0)) {
        compute(*character, lookup);
        // What was computed writes, reads back and writes again to the same bytes.
        const std::string first = characterFileText(*character, lookup, character->PortraitFile);
        FreshCharacter second;
        std::string more;
        check(loadCharacterBytes(*second, first, more, lookup));
        check(characterFileText(*second, lookup, second->PortraitFile) == first);
    }
    if (skillTablesChanged) {
        rules.restoreSkills();
        skillTablesChanged = false;
    }
    return 0;
}
