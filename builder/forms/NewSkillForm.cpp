#include "NewSkillForm.h"

#include "Windows.h"

TNewSkillForm* NewSkillForm = nullptr;

TNewSkillForm::TNewSkillForm() : SideWindow("NewSkillForm", "The Amber Cairn - New Skill") {
    resize(360, 150);
    centreOnScreen(*this);
    NewSkillForm = this;
}
