#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <thread>
#include <vector>

#include "Platform/UserDefaults.h"

using namespace halvoro;

TEST(UserDefaults, TypedReadsOnlyReturnTheStoredType) {
    UserDefaults d;
    d.setString("s", "text");
    d.setBool("b", true);
    d.setInteger("i", 42);
    d.setDouble("d", 2.5);
    d.setData("data", QByteArray("\x00\x01\xff", 3));

    EXPECT_EQ(d.string("s"), "text");
    EXPECT_FALSE(d.string("i").has_value());
    EXPECT_EQ(d.storedBool("b"), true);
    EXPECT_FALSE(d.storedBool("i").has_value());
    EXPECT_FALSE(d.storedBool("s").has_value());
    EXPECT_EQ(d.data("data"), QByteArray("\x00\x01\xff", 3));
    EXPECT_FALSE(d.data("s").has_value());
    EXPECT_FALSE(d.string("missing").has_value());
}

TEST(UserDefaults, CoercingAccessorsConvertNumbersBooleansAndNumericStrings) {
    UserDefaults d;
    d.setBool("true", true);
    d.setInteger("seven", 7);
    d.setDouble("half", 0.5);
    d.setString("numeric", "12");
    d.setString("yes", "YES");
    d.setString("word", "abc");
    d.setData("data", "1");
    const struct {
        const char* key;
        bool boolean;
        qint64 integer;
        double dbl;
    } cases[] = {
        {"true", true, 1, 1.0},    {"seven", true, 7, 7.0},  {"half", true, 0, 0.5},
        {"numeric", true, 12, 12}, {"yes", true, 0, 0},      {"word", false, 0, 0},
        {"data", false, 0, 0},     {"missing", false, 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(d.boolean(c.key), c.boolean) << c.key;
        EXPECT_EQ(d.integer(c.key), c.integer) << c.key;
        EXPECT_DOUBLE_EQ(d.doubleValue(c.key), c.dbl) << c.key;
    }
}

TEST(UserDefaults, ListsAndMapsKeepElementTypes) {
    UserDefaults d;
    d.setStringList("hints", {"zh", "en"});
    d.setObject("mixed", QVariantList{"zh", qint64(1)});
    d.setStringMap("tones", {{"com.example.mail", "formal"}});
    d.setObject("mixedMap", QVariantMap{{"a", "x"}, {"b", qint64(2)}});

    EXPECT_EQ(d.stringList("hints"), (QStringList{"zh", "en"}));
    EXPECT_FALSE(d.stringList("mixed").has_value());
    EXPECT_EQ(d.array("mixed")->size(), 2);
    EXPECT_EQ(d.dictionary("tones")->value("com.example.mail").toString(), "formal");
    EXPECT_EQ(d.dictionary("mixedMap")->value("b").typeId(), QMetaType::LongLong);
    EXPECT_FALSE(d.dictionary("hints").has_value());
}

TEST(UserDefaults, RemoveAndChangeSignal) {
    UserDefaults d;
    QStringList changed;
    QObject::connect(&d, &UserDefaults::valueChanged, [&](const QString& k) { changed << k; });
    d.setString("k", "v");
    d.remove("k");
    d.remove("k");  // nothing to remove: no signal
    EXPECT_FALSE(d.contains("k"));
    EXPECT_EQ(changed, (QStringList{"k", "k"}));
}

TEST(UserDefaults, PersistsEveryTypeAcrossInstances) {
    QTemporaryDir dir;
    const QString path = dir.filePath("nested/preferences.json");
    {
        UserDefaults d(path);
        d.setString("s", QString::fromUtf8("ünïcødé"));
        d.setBool("b", false);
        d.setInteger("big", 9'007'199'254'740'993LL);  // not exact as a double
        d.setDouble("d", 0.1);
        d.setData("data", QByteArray("[{\"id\":1}]"));
        d.setStringList("list", {"a", "b"});
        d.setStringMap("map", {{"x", "y"}});
    }
    UserDefaults d(path);
    EXPECT_EQ(d.string("s"), QString::fromUtf8("ünïcødé"));
    EXPECT_EQ(d.storedBool("b"), false);
    EXPECT_EQ(d.integer("big"), 9'007'199'254'740'993LL);
    EXPECT_DOUBLE_EQ(d.doubleValue("d"), 0.1);
    EXPECT_EQ(d.data("data"), QByteArray("[{\"id\":1}]"));
    EXPECT_FALSE(d.string("data").has_value());
    EXPECT_EQ(d.stringList("list"), (QStringList{"a", "b"}));
    EXPECT_EQ(d.dictionary("map")->value("x").toString(), "y");
}

TEST(UserDefaults, UnreadableFileIsMovedAsideNotOverwritten) {
    QTemporaryDir dir;
    const QString path = dir.filePath("preferences.json");
    for (const QByteArray& content : {QByteArray("{not json"), QByteArray("[1,2]"),
                                      QByteArray(R"({"values":{"k":{"mystery":1}}})")}) {
        QFile::remove(path);
        for (const QString& f : QDir(dir.path()).entryList({"preferences.json.corrupt-*"})) {
            QFile::remove(dir.filePath(f));
        }
        {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(content);
        }
        UserDefaults d(path);
        EXPECT_FALSE(d.contains("k"));
        const QStringList aside = QDir(dir.path()).entryList({"preferences.json.corrupt-*"});
        ASSERT_EQ(aside.size(), 1) << content.toStdString();
        QFile kept(dir.filePath(aside.first()));
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        EXPECT_EQ(kept.readAll(), content);
        d.setString("fresh", "value");
        EXPECT_EQ(UserDefaults(path).string("fresh"), "value");
    }
}

TEST(UserDefaults, ConcurrentWritersAndReaders) {
    UserDefaults d;
    std::vector<std::jthread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < 500; ++i) {
                d.setInteger(QString("k%1").arg(t), i);
                (void)d.integer(QString("k%1").arg((t + 1) % 4));
            }
        });
    }
    threads.clear();
    for (int t = 0; t < 4; ++t) {
        EXPECT_EQ(d.integer(QString("k%1").arg(t)), 499);
    }
}
