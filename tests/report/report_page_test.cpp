// The printable report as markup: what a child's data can and cannot do to it, and that its
// figures are the game's own.
#include "report/report_page.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>

#include "pages/fact_grid.h"
#include "progress/fact_summary.h"
#include "progress/history_summary.h"
#include "report/html_text.h"
#include "pages/records_screen.h"
#include "report/report_figures.h"
#include "report/report_file.h"
#include "report/report_family.h"
#include "support/test_support.h"

namespace {

namespace fs = std::filesystem;

// Every element and attribute name the generator writes; a report must hold no other.
const std::set<std::string> kElements = {"html", "head", "meta", "title", "style", "body", "section", "h1",
                                          "h2", "h3", "p", "div", "span", "svg", "line", "text", "circle",
                                          "polyline", "rect", "table", "tr", "th", "td"};
// Parse collects the names found in the page and the test looks them up here, so an attribute
// newly written by the generator must be added, or the hostile data test fails.
const std::set<std::string> kAttributes = {"lang", "charset", "class", "viewBox", "width", "height", "x1", "y1",
                                           "x2", "y2", "x", "y", "cx", "cy", "r", "points"};

// What Parse found in a page. Elements are a multiset because tests also check how often one
// occurs, such as a single section for a single sheet; for attributes the name is enough.
struct Markup {
    std::multiset<std::string> elements;
    std::set<std::string> attributes;
    std::string text;  // everything outside tags and the style sheet
};

// The tags of the page as a browser's tokenizer starts them: '<' and a letter opens a tag
// whatever follows, so escaped data can never reach this as anything but text.
Markup Parse(const std::string& html) {
    Markup markup;
    // Empties the style sheet so its rules do not count as text, but keeps its tags, so that the
    // style element is still counted.
    const std::string body = std::regex_replace(html, std::regex("<style>[^<]*</style>"), "<style></style>");
    // The groups are the slash of a closing tag, the name, and the rest up to '>'. A '<' followed
    // by a space or a digit does not match and stays in the text.
    static const std::regex tag(R"(<(/?)([A-Za-z!][^\s/>]*)([^>]*)>)");
    // Takes whatever name stands before a '=', inside quoted values too. That errs on the strict
    // side: a value holding "onload=" would be reported as an attribute.
    static const std::regex attribute(R"(([A-Za-z_:][-A-Za-z0-9_:.]*)\s*=)");
    std::size_t textFrom = 0;
    for (auto it = std::sregex_iterator(body.begin(), body.end(), tag); it != std::sregex_iterator(); ++it) {
        // Text is the stretch between the end of the last tag and the start of this one. Nothing
        // is put in place of the tag, so neighbouring table cells run together, and entities such
        // as &lt; stay as written.
        markup.text += body.substr(textFrom, static_cast<std::size_t>(it->position()) - textFrom);
        textFrom = static_cast<std::size_t>(it->position() + it->length());
        // The doctype matches because a name may begin with '!'. It is no element, but textFrom
        // has already moved past it, so it does not end up in the text either.
        if ((*it)[2] == "!DOCTYPE") continue;
        // An empty first group means an opening tag; closing tags are not counted, so one element
        // counts once.
        if ((*it)[1].length() == 0) markup.elements.insert((*it)[2]);
        // The iterator below points into this string, so it needs a named copy that lives through
        // the loop.
        const std::string attributes = (*it)[3];
        for (auto a = std::sregex_iterator(attributes.begin(), attributes.end(), attribute); a != std::sregex_iterator(); ++a)
            markup.attributes.insert((*a)[1]);
    }
    markup.text += body.substr(textFrom);
    return markup;
}

TEST(HtmlText, EscapesMarkupAndReplacesWhatIsNotText) {
    struct Case {
        std::string data, html;
    };
    // One replacement character (EF BF BD) stands for each bad byte, not for each bad sequence:
    // the three bytes of the surrogate give three. The last case passes its length of 4 because a
    // plain literal would end at the zero byte, and its expected text is split in two because
    // "\xBDb" would be read as one longer hex number.
    const Case cases[] = {
        {"ゆい", "ゆい"},
        {"<script>alert(1)</script>", "&lt;script&gt;alert(1)&lt;/script&gt;"},
        {"a & b", "a &amp; b"},
        {"\"x\" 'y'", "&quot;x&quot; &#39;y&#39;"},
        {"ok\xff\xfe", "ok\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"\xE3\x81", "\xEF\xBF\xBD\xEF\xBF\xBD"},              // a sequence cut short
        {"\xC0\xBC", "\xEF\xBF\xBD\xEF\xBF\xBD"},              // an overlong '<'
        {"\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // a surrogate
        {std::string("a\0b\x1b", 4), "a\xEF\xBF\xBD" "b\xEF\xBF\xBD"},
    };
    for (const Case& c : cases) EXPECT_EQ(history::HtmlText(c.data), c.html) << c.data;
}

TEST(ReportPage, HostileNamesAndFilesMakeNoElementOrAttribute) {
    testing_support::TempFolder stick;
    const fs::path child = stick.path() / "pc1";
    report_test::WriteFamily(child);
    // A copied folder whose files were tampered with: rows that are markup, a name that is.
    testing_support::WriteFile(child / "players/2/name", "<img src=x onerror=alert(1)>");
    // The bad lines are added behind the good rows, so the report still has drills to draw, while
    // the facts file below is replaced whole, header and all.
    testing_support::WriteFile(child / "history.csv",
                               testing_support::ReadFile(child / "history.csv") +
                                   "<script>alert(1)</script>,subtraction,1,0\n\"&'\xff,mixed,2,0\n");
    testing_support::WriteFile(child / "players/2/facts.csv", "<svg onload=alert(1)>\n\xff\xfe\n");

    // The names try three ways out of the text: a whole element, a quote that would close an
    // attribute, and broken UTF-8 before an unfinished tag.
    const std::vector<history::ChildRecords> named = {
        {"<script>alert('ゆい')</script>", {}, {}}, {"\"><b onmouseover=x>&amp;", {}, {}}, {"\xff\xfe<p", {}, {}}};
    std::vector<std::string> leftOut;
    const base::Result<std::string> written =
        history::WriteReport({{"pc1", child.string()}, {"<i>", (child / "players/2").string()}}, {true, true},
                             (stick.path() / "report.html").string(), report_test::kNow, leftOut);
    ASSERT_TRUE(written) << written.Reason();
    // Two bad lines stand in each of the two files, yet two entries are expected: one for a file,
    // not one for a line.
    EXPECT_EQ(leftOut.size(), 2u) << "the damaged rows of both files are named";

    for (const std::string& html : {history::ReportHtml(named, report_test::kNow, true),
                                    testing_support::ReadFile(*written)}) {
        const Markup markup = Parse(html);
        for (const std::string& element : markup.elements) EXPECT_TRUE(kElements.count(element)) << element;
        for (const std::string& attribute : markup.attributes) EXPECT_TRUE(kAttributes.count(attribute)) << attribute;
        // Data that opened a second html or style element would pass the name check above, since
        // both names are allowed, so their number is checked too.
        EXPECT_EQ(markup.elements.count("html"), 1u);
        EXPECT_EQ(markup.elements.count("style"), 1u);
        // A '<' that the tag pattern could not match would be left over in the text and show here.
        EXPECT_EQ(markup.text.find('<'), std::string::npos);
        EXPECT_EQ(html.find("\xff"), std::string::npos);
    }
    // Parse does not decode entities, so the names are looked for in escaped form. The &amp; in
    // the second name becomes &amp;amp;, for its ampersand is data like any other character.
    const Markup names = Parse(history::ReportHtml(named, report_test::kNow, false));
    EXPECT_NE(names.text.find("&lt;script&gt;alert(&#39;ゆい&#39;)&lt;/script&gt;"), std::string::npos);
    EXPECT_NE(names.text.find("&quot;&gt;&lt;b onmouseover=x&gt;&amp;amp;"), std::string::npos);
    EXPECT_NE(names.text.find("\xEF\xBF\xBD\xEF\xBF\xBD&lt;p"), std::string::npos);
}

// The expected pieces come from the same summary and drawing functions the game's pages use, so
// the report cannot drift from them without failing here.
TEST(ReportPage, EveryFigureIsTheGamesOwn) {
    testing_support::TempFolder family;
    report_test::WriteFamily(family.path());
    const history::History history = *history::LoadHistory(family.path().string());
    const history::Facts facts = *history::LoadFacts(family.path().string());
    const std::string html =
        history::ReportHtml({{"あおい", history, history::SummarizeFacts(facts)}}, report_test::kNow, false);
    const Markup markup = Parse(html);

    EXPECT_EQ(markup.elements.count("section"), 1u) << "one sheet";
    // The family plays 21 days up to 12-17, so from 11-27, and rests on days 5, 12 and 19 counted
    // from 0, which leaves 18 drills.
    EXPECT_NE(html.find("2026-11-27 〜 2026-12-17　ドリル 18かい"), std::string::npos);
    for (int drill = Subtraction; drill <= Mixed; ++drill) {
        const history::DrillSummary summary = history::SummarizeDrill(history, drill, report_test::kNow);
        EXPECT_NE(html.find(history::ScoreChartSvg(summary)), std::string::npos) << drill;
        EXPECT_NE(html.find(std::string(DrillLabel(drill)) + "　" + std::to_string(summary.count) + "かい"),
                  std::string::npos) << drill;
    }
    // The first child multiplies on even days with a score of 12 plus the day, so the scores climb
    // from 12 on day 0 to 32 on day 20.
    const history::Trend trend = history::SummarizeDrill(history, Multiplication, report_test::kNow).trend;
    EXPECT_EQ(trend, history::Trend::Rising);
    EXPECT_NE(html.find(std::string(RecordsLine(trend, 1)) + RecordsLine(trend, 2)), std::string::npos);

    const history::FactSummary summary = history::SummarizeFacts(facts);
    for (const int kind : {Subtraction, Multiplication, Addition})
        EXPECT_NE(html.find(history::FactMapTable(summary.Of(kind))), std::string::npos) << kind;
    const std::vector<history::FactStanding> practice = history::NeedPractice(summary, Mixed, 10);
    // Ten were asked for, so the limit cuts nothing off and three is the full number.
    ASSERT_EQ(practice.size(), 3u) << "7×8 and 6×9 shaky, 8+7 slow";
    for (const history::FactStanding& fact : practice)
        EXPECT_NE(html.find("<td>" + history::FactText(fact) + "</td><td>" + MarkOf(fact.state).mark),
                  std::string::npos) << history::FactText(fact);
    // One square for each day of the calendar. The count also holds the charts to drawing without
    // rect.
    EXPECT_EQ(markup.elements.count("rect"), static_cast<std::size_t>(7 * history::kCalendarWeeks));
    // Today is day 20, a Thursday, so Wednesday is day 19, and 19 % 7 == 5 makes it the rest day.
    // The days still to come count as 0.
    EXPECT_EQ(history::DrillsPerDay(history, report_test::kNow, 1),
              (std::vector<int>{1, 1, 0, 1, 0, 0, 0})) << "this week: Monday to today, Wednesday a rest day";
}

// The class sheet's hard facts come from the children's own summaries: 4−4 left at time up
// after a tenth of a second is no attempt for any child, and only a child stuck on it counts it.
TEST(ReportPage, TheClassSheetCountsTheBellsQuestionOnlyWhenTheChildWasStuckOnIt) {
    const struct {
        int shownMs;
        const char* row;  // the class sheet's line of 4−4, or none
    } cases[] = {{100, nullptr}, {20000, "<tr><td>4−4</td><td>2人</td><td>0人</td></tr>"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shownMs);
        history::Facts facts;
        // Ten quick answers, 0−0 to 9−0. None of them is 4−4, so what the sheet says of it rests
        // on the single unanswered row below.
        for (int left = 0; left <= 9; ++left)
            facts.rows.push_back({report_test::kNow, Subtraction, false, Subtraction, left, 0, 1500, 500, 0, true});
        facts.rows.push_back({report_test::kNow, Subtraction, false, Subtraction, 4, 4, c.shownMs, 0, 0, false});
        const history::FactSummary summary = history::SummarizeFacts(facts);
        // Both children get the same summary, so a fact hard for one is hard for both, which gives
        // the 2人 of the expected row.
        const std::string html = history::ReportHtml({{"ゆい", {}, summary}, {"あおい", {}, summary}}, report_test::kNow, true);
        if (c.row) {
            EXPECT_NE(html.find(c.row), std::string::npos) << html;
        } else {
            EXPECT_EQ(html.find("4−4"), std::string::npos);
            EXPECT_NE(html.find("にがてな しきは まだ ありません。"), std::string::npos);
        }
    }
}

// What a parent reads on a child's sheet without anyone to explain it: which square of the
// calendar is which day, what the columns count, and which drill her word is about.
TEST(ReportPage, TheSheetReadsWithoutAGuide) {
    testing_support::TempFolder family;
    report_test::WriteFamily(family.path());
    const history::History history = *history::LoadHistory(family.path().string());
    const history::FactSummary facts = history::SummarizeFacts(*history::LoadFacts(family.path().string()));
    const Markup sheet = Parse(history::ReportHtml({{"あおい", history, facts}}, report_test::kNow, false));
    // A child without a single drill still gets a sheet, and the line about her names no drill.
    const Markup empty = Parse(history::ReportHtml({{"ゆい", {}, {}}}, report_test::kNow, false));
    const Markup classPage = Parse(history::ReportHtml({{"あおい", history, facts}}, report_test::kNow, true));

    struct Case {
        const Markup& page;
        std::string text;
    };
    // Parse joins the text of neighbouring cells, so one string checks both wording and order:
    // "10/2611/2" is the label 10/26 followed by 11/2.
    const Case cases[] = {
        // Thursday 12-17 is in the eighth week; the first starts on Monday 10-26.
        {sheet, "月火水木金土日10/2611/211/911/1611/2311/3012/712/14"},
        {sheet, "れんしゅうした日（8週間）"},
        {sheet, "ぬった日は ドリルを した日"},
        {sheet, "しきいまの ようすためした かいすう"},
        {sheet, "ほしのユメ（かけざんの ドリル）：" + std::string(RecordsLine(history::Trend::Rising, 1))},
        {empty, "ほしのユメ：" + std::string(RecordsLine(history::Trend::NoDrills, 1))},
        {classPage, "なまえドリルの かいすう"},
        {classPage, "しき× にがてな 子△ ゆっくりな 子"},
    };
    for (const Case& c : cases) EXPECT_NE(c.page.text.find(c.text), std::string::npos) << c.text;
}

}  // namespace
