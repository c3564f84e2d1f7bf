#include "ThreadDescriptionForm.h"

#include "Windows.h"

TThreadDescriptionForm* ThreadDescriptionForm = nullptr;

TThreadDescriptionForm::TThreadDescriptionForm() : SideWindow("ThreadDescriptionForm", "The Amber Cairn - Thread Item description") {
    resize(420, 360);
    centreOnScreen(*this);
    ThreadDescriptionForm = this;
}
