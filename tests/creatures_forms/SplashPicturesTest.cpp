// The splash window's pictures drawn on a thread while the creature window is made look as those
// the splash window draws for itself.
#include "Creaturesplash.h"

#include "../ui/QtTestApp.h"

#include <QImage>
#include <QLabel>
#include <gtest/gtest.h>

TEST(SplashPicturesTest, DrawnAheadTheSplashLooksAsDrawnByItself) {
    testApp();
    beastwright::TSplashForm itself;
    beastwright::SplashPicturesAhead pictures;
    beastwright::TSplashForm ahead(nullptr, &pictures);
    for (const char* name : {"BeastImage", "NotesImage"}) {
        const QLabel* mine = itself.findChild<QLabel*>(QString::fromLatin1(name));
        const QLabel* drawn = ahead.findChild<QLabel*>(QString::fromLatin1(name));
        ASSERT_TRUE(mine && drawn) << name;
        EXPECT_FALSE(drawn->pixmap().isNull()) << name;
        EXPECT_EQ(drawn->pixmap().toImage(), mine->pixmap().toImage()) << name;
    }
    EXPECT_EQ(ahead.grab().toImage(), itself.grab().toImage());
    EXPECT_TRUE(pictures.take().first.isNull()); // taken once
}
