#pragma once
// The editor's menu: one button per editor window, OK (sort and save every table, then end) and
// Cancel (end without saving). It owns the program's one Lookup.
#include <QWidget>

#include <filesystem>
#include <functional>
#include <memory>

#include "Lookup.h"

class QCloseEvent;
class QPushButton;

class TEditEntranceForm : public QWidget {
  public:
    explicit TEditEntranceForm(const std::filesystem::path& basePath);
    ~TEditEntranceForm() override;

    QPushButton* RacesBtn = nullptr;
    QPushButton* TalentsBtn = nullptr;
    QPushButton* SpellsBtn = nullptr;
    QPushButton* DisBtn = nullptr;
    QPushButton* KnacksBtn = nullptr;
    QPushButton* EqBtn = nullptr;
    QPushButton* AbilityBtn = nullptr;
    QPushButton* SkillsBtn = nullptr;
    QPushButton* ThreadBtn = nullptr;
    QPushButton* OkBtn = nullptr;
    QPushButton* CancelBtn = nullptr;

    Lookup& lookup() { return *lookup_; }
    // The store that stands for this window's own from now on (the tables read ahead at start).
    void takeTables(std::unique_ptr<Lookup> tables) { lookup_ = std::move(tables); }

    // The editor window a button opens; a button without one stays disabled.
    void setEditor(QPushButton& button, QWidget& editor);

    // Ends the program with an exit status; tests record the call instead.
    std::function<void(int)> endProgram;

    void OkBtnClick();
    void CancelBtnClick();
    void FormClose(QCloseEvent& event);

  private:
    void openEditor(QPushButton& button);
    void end();
    // Sorts and writes every table, first asking about those not read whole; false when nothing
    // was written (that question cancelled, or a failed save, which has said why).
    bool saveAll();

    std::unique_ptr<Lookup> lookup_;
    std::vector<std::pair<QPushButton*, QWidget*>> editors_;
};
