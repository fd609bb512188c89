/*
 * Builds the sample sentences the walkthrough offers, one set per interface language. A shared
 * base fills the English texts and the drafts that every set uses. Each language builder then
 * overwrites the dictation, showcase, primary-language and rewrite-command texts and sets the
 * language label and code. current finds the localization the app runs in, or resolves the stored
 * preference against the system's UI languages. forLocalization maps that code to a set, with
 * English for anything unknown.
 */
#include "App/Onboarding/OnboardingSamples.h"

#include <QLocale>

#include "Support/AppPreferences.h"
#include "Support/InterfaceLanguage.h"

namespace halvoro {

namespace {

// The texts every set shares; each set fills in the rest.
OnboardingSamples shared() {
    // Only the English texts and the explain/rewrite drafts are filled here. The dictation,
    // showcase, primary-language and rewrite-command fields stay empty until a builder sets them,
    // and hasPrimaryLanguage keeps its false default.
    OnboardingSamples samples;
    samples.translateReadEnglish = QStringLiteral("I want to watch a basketball game tomorrow.");
    samples.askEnglish =
        QStringLiteral("What\u2019s the difference between an espresso and a ristretto?");
    samples.askAnythingEnglish = QStringLiteral("What is Bitcoin?");
    samples.explainDraft = QStringLiteral("Finding this little caf\u00e9 was pure serendipity.");
    // explainTerm is a word that appears in explainDraft, so the two must be changed together.
    samples.explainTerm = QStringLiteral("serendipity");
    samples.explainCommandEnglish = QStringLiteral("What does this mean?");
    samples.rewriteDraft = QStringLiteral(
        "Our app turns your voice into clean written text in any app, so you can "
        "stop typing and just talk.");
    return samples;
}

// English has no separate primary language. Each primary field repeats its English counterpart and
// hasPrimaryLanguage stays false.
OnboardingSamples english() {
    OnboardingSamples s = shared();
    s.dictate = QStringLiteral(
        "Um, so I was thinking we could, no wait, we should ship the update by Friday.");
    s.showcaseFillers =
        QStringLiteral("Um, so today we, uh, need to, you know, go over the project status.");
    s.showcaseLists = QStringLiteral(
        "Here's the plan. First, finish the design. Second, write "
        "the code. Third, ship it next week.");
    // These copies are made after shared() has filled the English fields; moving them before that
    // call would copy empty strings.
    s.translateReadPrimary = s.translateReadEnglish;
    s.askPrimary = s.askEnglish;
    s.askAnythingPrimary = s.askAnythingEnglish;
    s.explainCommandPrimary = s.explainCommandEnglish;
    s.rewriteCommand = QStringLiteral(
        "Rewrite this as a punchy viral tweet \u2014 open with a strong hook, use short lines, "
        "add an emoji or two and a couple of hashtags.");
    s.hasPrimaryLanguage = false;
    s.primaryLanguageLabel = QStringLiteral("English");
    s.primaryLanguageCode = QStringLiteral("en");
    return s;
}

// The non-English sets mix English words such as meeting, um and first/second/third into the
// dictation and showcase samples, while the primary-language fields carry the same question or
// sentence as the English ones.
OnboardingSamples traditionalChinese() {
    OnboardingSamples s = shared();
    s.dictate = QStringLiteral("我們 meeting 改到 three PM，記得 update 一下 slides。");
    s.showcaseFillers = QStringLiteral("嗯，我們今天 um 要 uh 討論一下那個 project 的進度。");
    s.showcaseLists = QStringLiteral("這週的計畫：first 完成設計，second 寫程式，third 下週上線。");
    s.translateReadPrimary = QStringLiteral("我明天想去看一場籃球賽。");
    s.askPrimary = QStringLiteral("濃縮咖啡和美式咖啡差在哪裡？");
    s.askAnythingPrimary = QStringLiteral("比特幣是什麼？");
    s.explainCommandPrimary = QStringLiteral("這是什麼意思？");
    s.rewriteCommand = QStringLiteral(
        "把這段改寫成吸睛的病毒式推文：用強而有力的開場、短句，加上一兩個 emoji 和幾個 "
        "hashtag。");
    s.hasPrimaryLanguage = true;
    s.primaryLanguageLabel = QStringLiteral("中文");
    s.primaryLanguageCode = QStringLiteral("zh");
    return s;
}

// Matches the traditional set except for the script; both Chinese sets use the same label and the
// code zh.
OnboardingSamples simplifiedChinese() {
    OnboardingSamples s = shared();
    s.dictate = QStringLiteral("我们 meeting 改到 three PM，记得 update 一下 slides。");
    s.showcaseFillers = QStringLiteral("嗯，我们今天 um 要 uh 讨论一下那个 project 的进度。");
    s.showcaseLists = QStringLiteral("这周的计划：first 完成设计，second 写代码，third 下周上线。");
    s.translateReadPrimary = QStringLiteral("我明天想去看一场篮球赛。");
    s.askPrimary = QStringLiteral("浓缩咖啡和美式咖啡差在哪里？");
    s.askAnythingPrimary = QStringLiteral("比特币是什么？");
    s.explainCommandPrimary = QStringLiteral("这是什么意思？");
    s.rewriteCommand = QStringLiteral(
        "把这段改写成吸睛的病毒式推文：用强而有力的开头、短句，加上一两个 emoji 和几个 "
        "hashtag。");
    s.hasPrimaryLanguage = true;
    s.primaryLanguageLabel = QStringLiteral("中文");
    s.primaryLanguageCode = QStringLiteral("zh");
    return s;
}

// Same fields as the other non-English builders; the code ja equals the localization key that
// selects this set.
OnboardingSamples japanese() {
    OnboardingSamples s = shared();
    s.dictate =
        QStringLiteral("明日の meeting を three PM に変更して、slides も update しておいて。");
    s.showcaseFillers =
        QStringLiteral("えーと、今日は um その project の進捗を、uh、確認しましょう。");
    s.showcaseLists = QStringLiteral(
        "今週の計画：first デザインを仕上げる、second コードを書く、third 来週リリース。");
    s.translateReadPrimary = QStringLiteral("明日バスケの試合を見に行きたいです。");
    s.askPrimary = QStringLiteral("エスプレッソとリストレットの違いは何ですか？");
    s.askAnythingPrimary = QStringLiteral("ビットコインとは何ですか？");
    s.explainCommandPrimary = QStringLiteral("これはどういう意味ですか？");
    s.rewriteCommand = QStringLiteral(
        "これをバズるツイートに書き直して。強いフックで始めて、短い行で、絵文字を一つ二つと"
        "ハッシュタグをいくつか付けて。");
    s.hasPrimaryLanguage = true;
    s.primaryLanguageLabel = QStringLiteral("日本語");
    s.primaryLanguageCode = QStringLiteral("ja");
    return s;
}

// The code ko matches its localization key, as with ja and es; only the two Chinese sets share one
// code.
OnboardingSamples korean() {
    OnboardingSamples s = shared();
    s.dictate = QStringLiteral("내일 meeting을 three PM으로 변경하고 slides도 update 해줘.");
    s.showcaseFillers = QStringLiteral("음, 오늘은 um 그 project 진행 상황을, uh, 확인해 봅시다.");
    s.showcaseLists =
        QStringLiteral("이번 주 계획: first 디자인 완성, second 코드 작성, third 다음 주 출시.");
    s.translateReadPrimary = QStringLiteral("내일 농구 경기를 보러 가고 싶어요.");
    s.askPrimary = QStringLiteral("에스프레소와 리스트레토의 차이가 뭐예요?");
    s.askAnythingPrimary = QStringLiteral("비트코인이 뭐예요?");
    s.explainCommandPrimary = QStringLiteral("이게 무슨 뜻이에요?");
    s.rewriteCommand = QStringLiteral(
        "이걸 입소문 날 만한 트윗으로 다시 써 줘. 강한 후크로 시작하고, 짧은 줄로, 이모지 "
        "한두 개랑 해시태그 몇 개를 넣어서.");
    s.hasPrimaryLanguage = true;
    s.primaryLanguageLabel = QStringLiteral("한국어");
    s.primaryLanguageCode = QStringLiteral("ko");
    return s;
}

// Spanish also mixes English words into its dictation and list samples, and its primary code es is
// the same as its localization key.
OnboardingSamples spanish() {
    OnboardingSamples s = shared();
    s.dictate = QStringLiteral(
        "Movemos el meeting de mañana a las three PM, y acuérdate de "
        "hacer update a los slides.");
    s.showcaseFillers =
        QStringLiteral("Eh, hoy, um, tenemos que, eh, revisar el progreso del proyecto, ¿sabes?");
    s.showcaseLists = QStringLiteral(
        "Este es el plan. First, terminar el diseño. Second, "
        "escribir el código. Third, lanzarlo la próxima semana.");
    s.translateReadPrimary = QStringLiteral("Mañana quiero ir a ver un partido de baloncesto.");
    s.askPrimary = QStringLiteral("¿Cuál es la diferencia entre un espresso y un ristretto?");
    s.askAnythingPrimary = QStringLiteral("¿Qué es el Bitcoin?");
    s.explainCommandPrimary = QStringLiteral("¿Qué significa esto?");
    s.rewriteCommand = QStringLiteral(
        "Reescribe esto como un tuit viral y pegadizo: empieza con un gancho fuerte, usa frases "
        "cortas y añade uno o dos emojis y un par de hashtags.");
    s.hasPrimaryLanguage = true;
    s.primaryLanguageLabel = QStringLiteral("Español");
    s.primaryLanguageCode = QStringLiteral("es");
    return s;
}

}  // namespace

// Both branches end in forLocalization, so an unknown code from either source gives the English
// set.
OnboardingSamples OnboardingSamples::current() {
    // The language the app runs in; a choice stored since shows after the relaunch.
    if (const std::optional<QString> running = InterfaceLanguage::applied()) {
        return forLocalization(*running);
    }
    // With no applied language, the stored interface preference, converted by appleLanguagesValue,
    // is resolved against QLocale's list of system UI languages.
    return forLocalization(InterfaceLanguage::resolve(
        AppPreferences::appleLanguagesValue(AppPreferences::interfaceLanguage()),
        QLocale::system().uiLanguages()));
}

// The comparison is exact and case-sensitive. For example, "zh-Hant" gives the traditional set,
// but "zh-TW", "zh" or "ES" fall through to English.
OnboardingSamples OnboardingSamples::forLocalization(const QString& localization) {
    if (localization == u"zh-Hant") {
        return traditionalChinese();
    }
    if (localization == u"zh-Hans") {
        return simplifiedChinese();
    }
    if (localization == u"ja") {
        return japanese();
    }
    if (localization == u"ko") {
        return korean();
    }
    if (localization == u"es") {
        return spanish();
    }
    // Fallback for every code not matched above, including an empty string.
    return english();
}

}  // namespace halvoro
