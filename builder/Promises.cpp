/*
 * Lists a character's talents and skills as one flat sequence and turns a position in it back into
 * an entry. chooserEntries appends four lists one after another, and chosenEntry walks the same
 * lists in the same order without building the sequence, so a change of order in one needs the
 * same change in the other.
 */
#include "Promises.h"

#include "Character.h"
#include "Functions.h"

namespace Promises {

namespace {

template <class List> void addAll(std::vector<Entry>& out, const List& list, int count, int16_t kind) {
    for (const auto& item : used(list, count))
        out.push_back({item.Name, item.Identifier, kind});
}

} // namespace

std::vector<Entry> chooserEntries(Character& c) {
    // The rebuild must come before AllTalents is read. chosenEntry takes a const character and
    // does not rebuild, so its positions fit the lists as this call left them.
    c.BuildTalentList();
    std::vector<Entry> entries;
    addAll(entries, c.AllTalents, c.AllTalentCount, TalentKind);
    addAll(entries, c.ArtisanSkills, c.ArtisanSkillCount, ArtisanKind);
    addAll(entries, c.KnowledgeSkills, c.KnowledgeSkillCount, KnowledgeKind);
    addAll(entries, c.GeneralSkills, c.GeneralSkillCount, GeneralKind);
    return entries;
}

std::optional<Entry> chosenEntry(const Character& c, int p) {
    if (p < 0) return std::nullopt;
    const int talents = usedCount(c.AllTalentCount, c.AllTalents.size());
    const int artisan = usedCount(c.ArtisanSkillCount, c.ArtisanSkills.size());
    const int knowledge = usedCount(c.KnowledgeSkillCount, c.KnowledgeSkills.size());
    const int general = usedCount(c.GeneralSkillCount, c.GeneralSkills.size());
    auto entry = [](const auto& item, int16_t kind) { return Entry{item.Name, item.Identifier, kind}; };
    if (p < talents) return entry(c.AllTalents[static_cast<std::size_t>(p)], TalentKind);
    // Makes p relative to the next list: with 3 talents and 2 artisan skills, position 4 becomes
    // 1, the second artisan skill.
    p -= talents;
    if (p < artisan) return entry(c.ArtisanSkills[static_cast<std::size_t>(p)], ArtisanKind);
    p -= artisan;
    if (p < knowledge) return entry(c.KnowledgeSkills[static_cast<std::size_t>(p)], KnowledgeKind);
    p -= knowledge;
    if (p < general) return entry(c.GeneralSkills[static_cast<std::size_t>(p)], GeneralKind);
    return std::nullopt;
}

int chooserPosition(const std::vector<Entry>& entries, const std::string& identifier) {
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (entries[i].identifier == identifier) return static_cast<int>(i);
    return -1;
}

} // namespace Promises
