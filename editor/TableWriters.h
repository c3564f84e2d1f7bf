#pragma once
// The parts of the table writers that a save runs side by side: the spell table without its sort,
// and the two big keyword tables in slices of their records.
#include "Lookup.h"
#include "TableText.h"

namespace table_writers {

// A file's bytes in one string: measured first, so that its buffer is made once at its size.
template <class Write> std::string bytes(Write&& write) {
    table_text::Sink measure;
    write(measure);
    table_text::Sink sink(measure.size() + 16); // the encoders write up to a word past what they keep
    write(sink);
    return std::move(sink).bytes();
}

// The six weapon and armour files, and the file of the other equipment.
void weaponsAndArmour(Lookup::TableFiles& files, const Lookup& l);
void otherEquipment(Lookup::TableFiles& files, const Lookup& l);

// The spell table in the order the lists are in.
void spells(table_text::Sink& out, const Lookup& l);

// Disciplines first..end-1 of the discipline table (slot 0 holds none), after the title line when
// title is set; the whole table is 1..disciplineEnd-1.
void disciplines(table_text::Sink& out, const Lookup& l, int first, int end, bool title);
int disciplineEnd(const Lookup& l);

// Thread items first..end-1, after the title line when title is set; the whole table is
// 0..threadItemEnd-1.
void threadItems(table_text::Sink& out, const Lookup& l, int first, int end, bool title);
int threadItemEnd(const Lookup& l);

} // namespace table_writers
