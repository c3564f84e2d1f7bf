#include "Discipline.h"

namespace {
// The circles of a new discipline, one record that every new discipline shares: circle 0 keeps
// the circle defaults, the circles in use start empty.
const SharedRecord<Discipline::CircleList>& newCircles() {
    static const SharedRecord<Discipline::CircleList> circles = [] {
        Discipline::CircleList list{};
        for (int c = 1; c < Discipline::circleSlots; ++c)
            list[static_cast<std::size_t>(c)].NumberOfTalents = 0;
        return SharedRecord<Discipline::CircleList>(std::move(list));
    }();
    return circles;
}
} // namespace

Discipline::Discipline() : Circles(newCircles()) {}

std::string Discipline::DescriptionText() const {
    std::string text;
    text += Name + "\n";
    text += "Official\t\t: " + Official + "\n";
    text += "Reference\t: " + Reference + " " + Page + "\n";
    text += "Max circle\t: " + std::to_string(NumberOfCircles) + "\n";
    text += "Rule set\t\t: " + RuleSet + "\n";
    if (!RacialRestrictions.empty()) text += "Racial restrictions\t: " + RacialRestrictions + "\n";
    // A table may claim more circles or talents than the record holds; show only what it holds.
    const int lastCircle = NumberOfCircles < circleSlots ? NumberOfCircles : circleSlots - 1;
    for (int c = 1; c <= lastCircle; ++c) {
        const Circle& circle = Circles[c];
        text += "Circle " + std::to_string(c) + "\n";
        const int lastSlot =
            circle.NumberOfTalents < Circle::talentSlots ? circle.NumberOfTalents : Circle::talentSlots - 1;
        for (int t = 1; t <= lastSlot; ++t) {
            text += "     " + circle.Talents[t].Name;
            text += circle.Disciplinary[t] ? " (D)\n" : "\n";
        }
        const std::string& ability = circle.Ability.Identifier;
        if (ability != "(New Circle Ability)" && !ability.empty() && ability != "(Not Defined)")
            text += "          " + circle.Ability.Description + "\n";
    }
    return text;
}
