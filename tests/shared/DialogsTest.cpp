/*
 * Checks how dialogs() is redirected for the life of a scope object, and what the dialog calls
 * answer when there is no scripted reply. The first test feeds answers through a script and reads
 * back the texts it recorded. The second makes the same calls on a SilentDialogs and on the
 * default instance, comparing answers and standard error.
 */
#include "Dialogs.h"
#include "ScriptedDialogs.h"

#include <gtest/gtest.h>

TEST(Dialogs, ScopeInstallsAndRestoresTheScriptedInstance) {
    Dialogs* before = &dialogs();
    {
        ScriptedDialogs script;
        script.answers = {MsgResult::Yes};
        // Declared after the script, so it is destroyed first: the earlier instance is back before
        // the scripted one goes away.
        DialogsScope scope(script);
        dialogs().showMessage("one");
        EXPECT_EQ(dialogs().messageDlg("two?", MsgType::Confirmation, MsgButtons::YesNo), MsgResult::Yes);
        // The single scripted answer went to "two?", so this question gets Cancel, yet its text is
        // still recorded.
        EXPECT_EQ(dialogs().messageDlg("three?", MsgType::Confirmation, MsgButtons::YesNo), MsgResult::Cancel);
        EXPECT_EQ(script.messages(), (std::vector<std::string>{"one", "two?", "three?"}));
    }
    EXPECT_EQ(&dialogs(), before);
}

// The silent instance answers as the default one does (the fuzz targets rely on no question ever
// being answered Yes), but only the default one writes the texts to standard error.
TEST(Dialogs, SilentAnswersAsTheDefaultWithoutPrinting) {
    SilentDialogs silent;
    Dialogs& fallback = dialogs();
    for (Dialogs* instance : {static_cast<Dialogs*>(&silent), &fallback}) {
        testing::internal::CaptureStderr();
        instance->showMessage("note");
        EXPECT_EQ(instance->messageDlg("done", MsgType::Information, MsgButtons::OK), MsgResult::OK);
        for (MsgButtons buttons : {MsgButtons::OKCancel, MsgButtons::YesNo, MsgButtons::YesNoCancel})
            EXPECT_EQ(instance->messageDlg("sure?", MsgType::Confirmation, buttons), MsgResult::Cancel);
        std::string value = "kept";
        EXPECT_FALSE(instance->inputQuery("Caption", "Prompt", value));
        // A refused query must leave the caller's text alone.
        EXPECT_EQ(value, "kept");
        std::string fileName;
        EXPECT_FALSE(instance->openFile({}, fileName));
        EXPECT_FALSE(instance->saveFile({}, fileName));
        EXPECT_FALSE(instance->openPicture({}, fileName));
        FontChoice font;
        EXPECT_FALSE(instance->chooseFont(font));
        EXPECT_FALSE(instance->choosePrinter());
        const std::string printed = testing::internal::GetCapturedStderr();
        EXPECT_EQ(printed, instance == &silent ? "" : "note\ndone\nsure?\nsure?\nsure?\n");
    }
}
