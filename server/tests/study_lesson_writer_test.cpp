// The local lesson writer as a pure function over passages: the same
// material and date give the same lesson; every question's right option
// restores a sentence of the sources and no distractor fits it; sections are
// headed and cited; figures come from functions and tables in the text; a
// track without sources is written from its title and topic and says so.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "study/lesson_figures.hpp"
#include "study/lesson_schema.hpp"
#include "study/lesson_writer.hpp"
#include "study/text_analysis.hpp"
#include "study/texts.hpp"

namespace tevra::study {
namespace {

using nlohmann::json;

// Builds a passage whose source id is "s-" plus the title, so passages with the same title share a
// source id. The last two fields are left at 0.
SourcePassage passage(std::string title, int page, std::string text) {
  return {std::move(text), "s-" + title, std::move(title), page, 0, 0};
}

// Four passages from three files at level 4 with four questions and a fixed date. The base-10 log
// passage gives the function figure, and its "10: 1" … "10000: 4" lines give the bar figure.
LessonBrief logarithm_brief() {
  LessonBrief brief;
  brief.track_title = "Logaritmos";
  brief.topic = "Logaritmos e suas propriedades";
  brief.level = 4;
  brief.question_count = 4;
  brief.date = "2026-03-10";
  brief.passages = {
      passage("apostila.pdf", 3,
              "O logaritmo de um número positivo é o expoente ao qual a base deve ser elevada. "
              "Por exemplo, o logaritmo de 8 na base 2 vale 3, porque 2 elevado a 3 dá 8. "
              "A base de um logaritmo precisa ser positiva e diferente de 1."),
      passage("apostila.pdf", 4,
              "A propriedade do produto diz que o logaritmo de um produto é a soma dos "
              "logaritmos dos fatores. A propriedade do quociente transforma a divisão em "
              "subtração. O expoente de uma potência sai do logaritmo multiplicando."),
      passage("notas.md", 1,
              "A função logarítmica é a inversa da função exponencial. O gráfico da função "
              "logarítmica cresce devagar quando a base é maior que 1. O domínio da função "
              "logarítmica são os números reais positivos."),
      passage("tabela.md", 2,
              "Valores de log na base 10:\n10: 1\n100: 2\n1000: 3\n10000: 4\nCada potência de "
              "dez acrescenta uma unidade ao logaritmo decimal da tabela."),
  };
  return brief;
}

// The prompt's quoted sentence with the blank filled by an option.
std::string filled(const json& question, std::size_t option) {
  // Takes the text between the first and the last double quote of the prompt and replaces the
  // first texts::kBlank in it with the chosen option. This expects a prompt that quotes a sentence
  // containing the blank.
  std::string prompt = question["prompt"];
  auto open = prompt.find('"');
  std::string sentence = prompt.substr(open + 1, prompt.rfind('"') - open - 1);
  auto blank = sentence.find(texts::kBlank);
  return sentence.replace(blank, texts::kBlank.size(), question["options"][option].get<std::string>());
}

bool in_sources(const LessonBrief& brief, const std::string& sentence) {
  // True when the sentence occurs as a substring of any passage after collapse_spaces, so line
  // breaks in the source do not block a match.
  return std::any_of(brief.passages.begin(), brief.passages.end(), [&](const SourcePassage& p) {
    return collapse_spaces(p.text).find(sentence) != std::string::npos;
  });
}

// Splits on '\n' and keeps the lines that start with the prefix; rfind at position 0 is a
// starts-with test. A last line without a newline is still checked.
std::vector<std::string> lines_starting(const std::string& text, std::string_view prefix) {
  std::vector<std::string> found;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    if (line.rfind(prefix, 0) == 0) found.push_back(line);
    start = end + 1;
  }
  return found;
}

TEST(LessonWriter, TheSameMaterialAndDateGiveTheSameLessonInTheStoredShape) {
  LessonBrief brief = logarithm_brief();
  json first = write_local_lesson(brief);
  // Writing twice from the same brief must give an identical lesson. lesson_problem returning
  // nullopt means the lesson passes the stored-shape check, and the count matches question_count.
  EXPECT_EQ(first, write_local_lesson(brief));
  EXPECT_EQ(lesson_problem(first), std::nullopt);
  EXPECT_EQ(first["questions"].size(), 4u);
}

TEST(LessonWriter, EachRightOptionRestoresASourceSentenceThatNoDistractorFits) {
  LessonBrief brief = logarithm_brief();
  json lesson = write_local_lesson(brief);
  ASSERT_FALSE(lesson["questions"].empty());
  std::vector<int> answer_positions;
  for (const json& question : lesson["questions"]) {
    std::size_t right = question["answer_index"];
    // The right option must restore a sentence found in the sources, and filling in any other
    // option must restore none, so no question has two right answers.
    EXPECT_TRUE(in_sources(brief, filled(question, right))) << question["prompt"];
    for (std::size_t option = 0; option < question["options"].size(); ++option) {
      if (option == right) continue;
      EXPECT_FALSE(in_sources(brief, filled(question, option)))
          << "a second right option: " << question["options"][option];
    }
    EXPECT_GE(question["options"].size(), 2u);
    // Every prompt cites a page ("p. "), and the concept asked about is the right option itself.
    EXPECT_NE(question["prompt"].get<std::string>().find("p. "), std::string::npos);
    EXPECT_EQ(question["concept"], question["options"][right]);
    answer_positions.push_back(question["answer_index"]);
  }
  // The right option does not always sit in the same place.
  EXPECT_NE(std::count(answer_positions.begin(), answer_positions.end(), answer_positions[0]),
            static_cast<long>(answer_positions.size()));
}

TEST(LessonWriter, SectionsAreHeadedAndCiteTheirSourceAndPage) {
  json lesson = write_local_lesson(logarithm_brief());
  std::string content = lesson["content_md"];
  // At least three sections, each cited as "*Fonte: file, p. N.*", plus the general sources note.
  EXPECT_GE(lines_starting(content, "## ").size(), 3u);
  EXPECT_NE(content.find("*Fonte: apostila.pdf, p. 3.*"), std::string::npos);
  EXPECT_NE(content.find("*Fonte: notas.md, p. 1.*"), std::string::npos);
  EXPECT_NE(content.find(texts::kSourcesNote), std::string::npos);
  // The function the text is about is written as maths the app typesets.
  EXPECT_NE(content.find("$$f(x) = \\log_{10} x$$"), std::string::npos);
  // The lesson's concepts come with the chain of sections as parents.
  ASSERT_FALSE(lesson["concepts"].empty());
  // The first concept heads the chain, so it has no parents.
  EXPECT_TRUE(lesson["concepts"][0]["parents"].empty());
}

TEST(LessonWriter, AHigherLevelCoversMorePassages) {
  LessonBrief brief = logarithm_brief();
  brief.level = 1;
  // Levels 1 and 10 use the same brief; the higher level must yield more "## " sections.
  auto low = lines_starting(write_local_lesson(brief)["content_md"], "## ").size();
  brief.level = 10;
  auto high = lines_starting(write_local_lesson(brief)["content_md"], "## ").size();
  EXPECT_GT(high, low);
}

TEST(LessonWriter, FiguresComeFromAFunctionAndATableInThePassages) {
  json figures = write_local_lesson(logarithm_brief())["figuras"];
  // The function figure comes first and the bars second. The last table row "10000: 4" becomes the
  // label "10000" with value 4.0.
  ASSERT_EQ(figures.size(), 2u);
  EXPECT_EQ(figures[0]["kind"], "funcao");
  EXPECT_EQ(figures[0]["funcoes"][0]["nome"], "log");
  EXPECT_EQ(figures[1]["kind"], "barras");
  EXPECT_EQ(figures[1]["itens"].size(), 4u);
  EXPECT_EQ(figures[1]["itens"][3], (json{{"rotulo", "10000"}, {"valor", 4.0}}));

  // Prose with no function and no numeric table gives no figures.
  LessonBrief plain;
  plain.track_title = "Revolução Francesa";
  plain.date = "2026-03-10";
  plain.passages = {passage("livro.pdf", 9,
                            "A tomada da Bastilha aconteceu em julho. A revolução derrubou a "
                            "monarquia absoluta e proclamou a república francesa.")};
  EXPECT_TRUE(write_local_lesson(plain)["figuras"].empty());
}

TEST(LessonWriter, ATableNeedsThreeLabelledNumbersInARow) {
  struct Case {
    std::string text;
    std::size_t bars;  // 0: no figure
  };
  // Labels may be separated from numbers by '|' or ':', and a comma is a decimal point. A run of
  // three labelled numbers is needed, a line without a number breaks the run, and nine pairs are
  // capped at eight bars.
  const std::vector<Case> cases{
      {"Norte | 12,5\nSul | 7\nLeste: -3\n", 3},
      {"Produção: Norte: 12; Sul: 7; Leste: 3 toneladas", 3},  // a table flattened into a line
      {"2019: 35\n2020: 40%\n", 0},                          // two rows are not a table
      {"a: 1\nb: 2\ntexto sem número\nc: 3\n", 0},            // the run is broken
      {"r: 1 s: 2 t: 3 u: 4 v: 5 w: 6 x: 7 y: 8 z: 9", 8},     // at most eight bars
      {"1\n2\n3\n", 0},                                       // numbers without labels
  };
  for (const Case& c : cases) {
    auto figure = bars_figure(c.text, "teste");
    // bars_figure may return no figure, which counts as zero bars.
    EXPECT_EQ(figure ? (*figure)["itens"].size() : 0u, c.bars) << c.text;
  }
  // The second pair of a flattened line keeps its label and reads "7,5" as 7.5.
  auto flattened = bars_figure("Produção: Norte: 12; Sul: 7,5; Leste: 3", "teste");
  ASSERT_TRUE(flattened);
  EXPECT_EQ((*flattened)["itens"][1], (json{{"rotulo", "Sul"}, {"valor", 7.5}}));
}

TEST(LessonWriter, WithoutSourcesItWritesFromTheTitleAndTopicAndSaysSo) {
  LessonBrief brief;
  brief.track_title = "Fotossíntese";
  brief.topic = "A fotossíntese transforma luz em energia química nas plantas. A clorofila "
                "absorve a luz nas folhas das plantas verdes.";
  brief.level = 2;
  brief.question_count = 3;
  brief.date = "2026-03-10";
  json lesson = write_local_lesson(brief);
  EXPECT_EQ(lesson_problem(lesson), std::nullopt);
  std::string content = lesson["content_md"];
  EXPECT_NE(content.find(texts::kNoSourcesNote), std::string::npos);
  EXPECT_EQ(content.find("Fonte:"), std::string::npos);
  ASSERT_EQ(lesson["questions"].size(), 3u);
  // Title and topic are folded once, so options can be compared against them regardless of case
  // and accents.
  std::string folded_topic = fold(brief.track_title + " " + brief.topic);
  for (const json& question : lesson["questions"]) {
    std::string right = question["options"][question["answer_index"].get<std::size_t>()];
    // A question without a blank must have its right answer drawn from the title or topic. A
    // question with a blank must restore a sentence of the topic.
    if (question["prompt"].get<std::string>().find(texts::kBlank) == std::string::npos) {
      EXPECT_NE(folded_topic.find(fold(right)), std::string::npos) << right;
      continue;
    }
    std::string sentence = filled(question, question["answer_index"]);
    EXPECT_NE(collapse_spaces(brief.topic).find(sentence), std::string::npos) << sentence;
  }
}

// A track of a title alone, or a topic too short for a sentence, still gets
// its questions: which term belongs to its theme, against other subjects.
TEST(LessonWriter, ATrackWithLittleMoreThanATitleStillGetsQuestions) {
  struct Case {
    std::string title;
    std::string topic;
  };
  // A two-letter title, empty topics and a topic too short to form a sentence all still get valid
  // questions.
  const std::vector<Case> cases{
      {"Logaritmos", ""},
      {"IA", ""},
      {"Teorema de Pitágoras", "triângulos retângulos"},
      {"Retas paralelas", "Retas com o mesmo coeficiente angular"},
  };
  for (const Case& c : cases) {
    LessonBrief brief;
    brief.track_title = c.title;
    brief.topic = c.topic;
    brief.question_count = 3;
    brief.date = "2026-03-10";
    json lesson = write_local_lesson(brief);
    EXPECT_EQ(lesson_problem(lesson), std::nullopt) << c.title;
    ASSERT_FALSE(lesson["questions"].empty()) << c.title;
    std::string theme = fold(c.title + " " + c.topic);
    for (const json& question : lesson["questions"]) {
      std::size_t right = question["answer_index"];
      ASSERT_GE(question["options"].size(), 2u);
      // Only term questions are checked here: the right term comes from the theme, and no word
      // longer than three characters in a distractor may appear in it.
      if (question["prompt"].get<std::string>().find(texts::kBlank) != std::string::npos) continue;
      EXPECT_NE(theme.find(fold(question["options"][right].get<std::string>())), std::string::npos)
          << c.title << ": " << question["options"][right];
      for (std::size_t option = 0; option < question["options"].size(); ++option) {
        if (option == right) continue;
        for (const Word& word : prose_words(question["options"][option].get<std::string>())) {
          if (word.key.size() > 3) {
            EXPECT_EQ(theme.find(word.key), std::string::npos) << c.title;
          }
        }
      }
    }
  }
}

// TeX in sources reaches the lesson whole: not cut into sentences, not read
// as words (no concept "frac"), never blanked.
TEST(LessonWriter, FormulasInTheSourcesReachTheLessonWhole) {
  LessonBrief brief;
  brief.track_title = "Inclinação da reta";
  brief.level = 4;
  brief.question_count = 4;
  brief.date = "2026-03-10";
  // Both passages hold maths: an inline $…$, and a display $$…$$ with ". " inside it that must not
  // split the sentence.
  brief.passages = {
      passage("inclinacao.md", 1,
              "A inclinação de uma reta é $a = \\frac{\\Delta y}{\\Delta x}$, a razão entre a "
              "variação vertical e a variação horizontal. Uma reta crescente tem inclinação "
              "positiva. Com dois pontos, $$a = \\frac{y_2 - y_1}{x_2 - x_1}. \\quad x_2 \\neq x_1$$ "
              "dá a inclinação da reta pelos dois pontos."),
      passage("retas.md", 2,
              "Retas paralelas têm a mesma inclinação. Retas perpendiculares têm inclinações "
              "cujo produto vale menos um. A variação vertical de uma reta horizontal é nula."),
  };
  json lesson = write_local_lesson(brief);
  std::string content = lesson["content_md"];
  EXPECT_NE(content.find("$a = \\frac{\\Delta y}{\\Delta x}$"), std::string::npos) << content;
  EXPECT_NE(content.find("$$a = \\frac{y_2 - y_1}{x_2 - x_1}. \\quad x_2 \\neq x_1$$"), std::string::npos)
      << content;
  // No concept name contains a TeX command name, so the maths was not read as words.
  for (const json& item : lesson["concepts"]) {
    for (const char* command : {"frac", "delta", "quad", "neq"}) {
      EXPECT_EQ(fold(item["name"].get<std::string>()).find(command), std::string::npos) << item["name"];
    }
  }
  for (const json& question : lesson["questions"]) {
    std::string prompt = question["prompt"];
    // An even number of '$' in each prompt shows that no maths was cut by a blank or a sentence
    // break.
    EXPECT_EQ(std::count(prompt.begin(), prompt.end(), '$') % 2, 0) << prompt;
  }
}

// Concepts are the phrases the material repeats, not their single words.
TEST(LessonWriter, ConceptsAreThePhrasesTheMaterialRepeats) {
  json lesson = write_local_lesson(logarithm_brief());
  std::vector<std::string> names;
  for (const json& item : lesson["concepts"]) names.push_back(item["name"]);
  // The repeated phrase is a concept.
  EXPECT_NE(std::find(names.begin(), names.end(), "função logarítmica"), names.end())
      << json(names).dump();
  // "logarítmica" alone is said only inside the phrase.
  EXPECT_EQ(std::find(names.begin(), names.end(), "logarítmica"), names.end()) << json(names).dump();
}

TEST(TextAnalysis, MathsIsFoundWholeAndNeverCut) {
  struct Case {
    std::string text;
    std::string masked;  // '#' where the text is maths
  };
  const std::vector<Case> cases{
      {"a $x$ b", "a ### b"},
      {"custa R$ 10", "custa R$ 10"},  // a lone dollar opens nothing
      {"$$a\nb$$ c", "####### c"},
      {"\\(x\\) e \\[y\\]", "##### e #####"},
      {"$a\nb$", "$a\nb$"},  // single dollars stay on one line
      {"$$x sem fim", "$$x sem fim"},
      {"\\frac{1}{2}", "\\frac{1}{2}"},  // bare commands are the app's to find
  };
  for (const Case& c : cases) {
    std::string masked = masked_maths(c.text);
    // masked_maths keeps the text's length and puts kMathsByte over each maths character.
    // Replacing that byte with '#' makes the expected strings readable.
    std::replace(masked.begin(), masked.end(), kMathsByte, '#');
    EXPECT_EQ(masked, c.masked) << c.text;
  }
  // The ". " inside the display maths does not end a sentence, so the text splits into three
  // sentences.
  auto sentences = sentences_of("Veja $$x = 1. 5$$ agora. Depois $y$. Fim.");
  ASSERT_EQ(sentences.size(), 3u);
  EXPECT_EQ(sentences[0], "Veja $$x = 1. 5$$ agora.");
}

TEST(LessonWriter, MarkupInSourcesCannotMakeHeadingsOrItems) {
  LessonBrief brief;
  brief.track_title = "Segurança";
  brief.date = "2026-03-10";
  // A "# " heading and a "- " item placed in the middle of a source.
  brief.passages = {passage("hostil.md", 1,
                            "# Título falso injetado aqui no meio do texto.\n- Item falso da "
                            "lista que vira um marcador.\nUm texto comum sobre segurança de "
                            "sistemas e senhas fortes.")};
  std::string content = write_local_lesson(brief)["content_md"];
  // Neither markup may become a heading or a list item in the lesson, yet the text itself must
  // still reach the lesson.
  EXPECT_TRUE(lines_starting(content, "# ").empty());
  EXPECT_TRUE(lines_starting(content, "- Item").empty());
  EXPECT_NE(content.find("Título falso injetado"), std::string::npos);
}

TEST(LessonWriter, SectionHeadingsAreCapitalisedAndNeverRepeated) {
  LessonBrief brief;
  brief.track_title = "Fotossíntese";
  brief.level = 10;
  brief.date = "2026-03-10";
  // Six passages that all repeat the same term, at level 10 so that many sections are written.
  const std::vector<std::string> texts{
      "A fotossíntese acontece nos cloroplastos das folhas verdes.",
      "Durante a fotossíntese, o gás carbônico entra pelos estômatos abertos.",
      "A fotossíntese libera oxigênio para a atmosfera terrestre.",
      "Algas marinhas realizam fotossíntese em águas rasas e iluminadas.",
      "Sem água suficiente, a fotossíntese diminui bastante no verão seco.",
      "A glicose produzida pela fotossíntese alimenta raízes, caules e frutos.",
  };
  for (std::size_t i = 0; i < texts.size(); ++i) {
    brief.passages.push_back(passage("plantas.md", static_cast<int>(i) + 1, texts[i]));
  }
  std::vector<std::string> headings;
  for (const std::string& line : lines_starting(write_local_lesson(brief)["content_md"], "## ")) {
    // The heading text is the part after the first ". " on the line.
    headings.push_back(line.substr(line.find(". ") + 2));
  }
  ASSERT_GE(headings.size(), 3u);
  for (const std::string& heading : headings) {
    // UTF-8 lowercase accented letters are checked as byte prefixes and ASCII lowercase by range,
    // so every heading starts with a capital.
    for (std::string_view lower : {"á", "â", "ã", "é", "ê", "í", "ó", "ô", "õ", "ú", "ç"}) {
      EXPECT_FALSE(heading.starts_with(lower)) << heading;
    }
    EXPECT_FALSE(heading[0] >= 'a' && heading[0] <= 'z') << heading;
  }
  // After sorting, adjacent_find finds any repeated heading.
  std::sort(headings.begin(), headings.end());
  EXPECT_EQ(std::adjacent_find(headings.begin(), headings.end()), headings.end());
}

}  // namespace
}  // namespace tevra::study
