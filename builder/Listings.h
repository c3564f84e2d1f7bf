#pragma once
// The text listings of the current character: the full tab-separated listing and the short
// description, written paragraph by paragraph into a rich-text sink (the listing window's box).
// Both sort the character's lists, refresh the thread items' merged lists, store the printed
// blood totals, refresh the funds label and round the debt; neither sets the modified flag.
#include <optional>
#include <string>

class Character;
class LPBreakDownServices;
class Lookup;
class RichTextSink;
struct OptionsFormFields;

// What the listings read of the main window.
class ListingWindow {
  public:
    virtual ~ListingWindow() = default;
    // Positions of the spinners of blood damage, blood wounds and depatterning from other sources.
    virtual int bloodMagicPosition() const = 0;
    virtual int bloodWoundPosition() const = 0;
    virtual int depatterningPosition() const = 0;
    // Refreshes the funds label and returns the money left (Character::MoneyLeft).
    virtual double ShowFunds() = 0;
    // What the HTML sheet reads: the texts of the three blood edits beside the spinners and the
    // size of the portrait picture shown (0 x 0 when none).
    virtual std::string bloodMagicText() const { return std::to_string(bloodMagicPosition()); }
    virtual std::string bloodWoundText() const { return std::to_string(bloodWoundPosition()); }
    virtual std::string depatterningText() const { return std::to_string(depatterningPosition()); }
    virtual int portraitWidth() const { return 0; }
    virtual int portraitHeight() const { return 0; }
    // The legend-point breakdown that the spent total refreshes; none: nothing is filled.
    virtual LPBreakDownServices* breakdown() const { return nullptr; }
};

// Everything a listing reads; the window part may be the plain fake below.
struct ListingInput {
    Character& character;
    const Lookup& lookup;
    const OptionsFormFields& options;
    ListingWindow& window;
};

void MakeCharacterListing(RichTextSink& sink, const ListingInput& input);
void MakeShortDescription(RichTextSink& sink, const ListingInput& input);

// The listings' number texts.
namespace listingtext {
// General form, up to 15 significant digits, the locale's separator; never "-0".
std::string money(double value);
// Upper case by the letter pairs of Windows-1252, whatever the process's locale.
std::string upperCase(std::string text);
// Recovery tests per day: "½" below 1, else the whole tests and "½" for a fraction.
std::string recoveryTests(double tests);
} // namespace listingtext

// A main window without a window: fixed spinner positions; the funds label is a text.
class PlainListingWindow final : public ListingWindow {
  public:
    explicit PlainListingWindow(Character& character) : character_(character) {}
    int bloodMagic = 0;
    int bloodWounds = 0;
    int depatterning = 0;
    std::string fundsLabel;
    int fundsShown = 0;
    // The edit texts the sheet reads; unset, the spinner positions as text.
    std::optional<std::string> bloodMagicEdit;
    std::optional<std::string> bloodWoundEdit;
    std::optional<std::string> depatterningEdit;
    int pictureWidth = 0;
    int pictureHeight = 0;
    LPBreakDownServices* breakdownWindow = nullptr;

    int bloodMagicPosition() const override { return bloodMagic; }
    int bloodWoundPosition() const override { return bloodWounds; }
    int depatterningPosition() const override { return depatterning; }
    double ShowFunds() override;
    std::string bloodMagicText() const override { return bloodMagicEdit.value_or(std::to_string(bloodMagic)); }
    std::string bloodWoundText() const override { return bloodWoundEdit.value_or(std::to_string(bloodWounds)); }
    std::string depatterningText() const override {
        return depatterningEdit.value_or(std::to_string(depatterning));
    }
    int portraitWidth() const override { return pictureWidth; }
    int portraitHeight() const override { return pictureHeight; }
    LPBreakDownServices* breakdown() const override { return breakdownWindow; }

  private:
    Character& character_;
};
