#pragma once
// The viewer's one window: the steps 1 to 100 with their dice.
#include "Rankrolllookup.h"

#include <QWidget>

#include <filesystem>
#include <memory>
#include <string>

class QCheckBox;
class QCloseEvent;
class StringGrid;

namespace rankroll {
inline constexpr const char* VersionText = "1.5.2";
// The start-up values of the viewer: its version text and the locale's decimal point.
void initialiseViewer();
} // namespace rankroll

class TRankRollForm : public QWidget {
    Q_OBJECT
  public:
    // Reads the table of the program folder before the window is first shown.
    explicit TRankRollForm(const std::filesystem::path& programFolder, QWidget* parent = nullptr);
    ~TRankRollForm() override;

    void FormShow();
    void StayonTopBoxClick();
    void FormClose(QCloseEvent& event);

    QWidget* TopPanel = nullptr;
    QCheckBox* StayonTopBox = nullptr;
    StringGrid* Grid = nullptr;

    const rankroll::Lookup* table() const { return lookup_.get(); }
    // What was wrong with the table file, shown once the window is up; empty when it was whole.
    const std::string& loadProblem() const { return loadProblem_; }

  private:
    // Both columns wide enough for their widest text and title in the font the grid has.
    void fitColumns();

    std::unique_ptr<rankroll::Lookup> lookup_;
    std::string loadProblem_;
    bool firstShow_ = true;
};
