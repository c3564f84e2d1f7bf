// The validation page: the findings of the character's validation.
#include "MainForm.h"

#include "PageBuilder.h"
#include "Text.h"

#include <QGroupBox>
#include <QTextEdit>

void TMainForm::setupValidationPage() {
    PageBuilder b(*Validation);
    ValidationGroupBox = b.group("ValidationGroupBox", "Validation Report", 1);
    ValidationReportMemo = b.memo("ValidationReportMemo", {}, true);
    b.endGroup();
}

void TMainForm::ValidationEnter() {
    logCall("ValidationEnter");
    std::string findings;
    currentCharacter->Validate(findings);
    if (findings.empty()) {
        ValidationReportMemo->setPlainText(QStringLiteral("The character satisfies all defined validation rules."));
    } else {
        // One finding a line; a trailing line break gives no empty last line.
        if (findings.back() == '\n') findings.pop_back();
        ValidationReportMemo->setPlainText(toQString(findings));
    }
}
