#include "Dialogs.h"
#include "ScriptedDialogs.h"

#include <gtest/gtest.h>

TEST(Dialogs, ScopeInstallsAndRestoresTheScriptedInstance) {
    Dialogs* before = &dialogs();
    {
        ScriptedDialogs script;
        script.answers = {MsgResult::Yes};
        DialogsScope scope(script);
        dialogs().showMessage("one");
        EXPECT_EQ(dialogs().messageDlg("two?", MsgType::Confirmation, MsgButtons::YesNo), MsgResult::Yes);
        EXPECT_EQ(dialogs().messageDlg("three?", MsgType::Confirmation, MsgButtons::YesNo), MsgResult::Cancel);
        EXPECT_EQ(script.messages(), (std::vector<std::string>{"one", "two?", "three?"}));
    }
    EXPECT_EQ(&dialogs(), before);
}
