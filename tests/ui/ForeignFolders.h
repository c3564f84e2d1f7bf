#pragma once
// Folder names beyond ASCII, as their bytes lie on the disk and as a message shows them: two valid
// in UTF-8, one with a byte that is not.
#include <QString>

#include <string>
#include <vector>

struct ForeignFolder {
    std::string name;
    QString shown;
};

inline const std::vector<ForeignFolder>& foreignFolders() {
    static const std::vector<ForeignFolder> folders{
        {"\xD0\xB7\xD0\xB8\xD0\xBC\xD0\xB0", QString::fromUtf8("зима")},
        {"a\xC2\xB7"
         "b",
         QString::fromUtf8("a·b")},
        {"bad\xFF", QStringLiteral("bad\\xFF")}};
    return folders;
}
