/*
 * Covers the narration text pipeline without a server. formula_in_words turns a LaTeX formula into
 * spoken Portuguese words, or refuses the whole formula with an empty optional. lesson_script cuts
 * lesson markdown into titled chapters: it speaks formulas, strips markup and code, and ends with
 * a recap chapter. split_for_speech breaks text into pieces under a byte limit, cutting at
 * sentence ends and never inside a UTF-8 character.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "narration/formula_words.hpp"
#include "narration/script.hpp"

namespace tevra::narration {
namespace {

TEST(FormulaWords, ReadsFormulasAsPortugueseWords) {
  struct Case {
    std::string latex;
    std::string words;
  };
  const std::vector<Case> cases = {
      {"\\frac{a}{b}", "a sobre b"},
      {"x^2", "x ao quadrado"},
      {"x^{3}", "x ao cubo"},
      {"e^{-x}", "e elevado a menos x"},
      {"\\sqrt{x}", "raiz quadrada de x"},
      {"\\sqrt[3]{27} = 3", "raiz cúbica de 27 igual a 3"},
      {"\\sqrt[n]{a}", "raiz de índice n de a"},
      {"a^2 + b^2 = c^2", "a ao quadrado mais b ao quadrado igual a c ao quadrado"},
      {"\\frac{\\sqrt{x}}{2}", "raiz quadrada de x sobre 2"},
      {"\\sin(\\theta) \\le 1", "seno de teta menor ou igual a 1"},
      {"\\int_0^1 x\\,dx", "integral de 0 até 1 x d x"},
      {"\\left( x_1 \\cdot 3.5 \\right)", "x índice 1 vezes 3,5"},
      {"\\text{área} = \\pi r^2", "área igual a pi r ao quadrado"},
  };
  // value_or turns a refusal into a visible mismatching text, so the failure message shows the
  // refusal instead of an empty optional.
  for (const Case& item : cases) {
    EXPECT_EQ(formula_in_words(item.latex).value_or("<unreadable>"), item.words) << item.latex;
  }
}

TEST(FormulaWords, FormulasItCannotReadAreRefusedWhole) {
  // An unknown command, a fraction without its denominator, a dangling exponent, unbalanced
  // braces, a matrix environment and a stray symbol must each be refused whole, never read in
  // part.
  for (std::string latex : {"\\unknowncommand{x}", "\\frac{a}", "x^", "{", "a }", "\\begin{matrix} a \\end{matrix}",
                            "@"}) {
    EXPECT_FALSE(formula_in_words(latex).has_value()) << latex;
  }
  // 5000 nested braces around one letter must also end in a refusal.
  EXPECT_FALSE(formula_in_words(std::string(5000, '{') + "x" + std::string(5000, '}')).has_value());
}

TEST(LessonScript, CutsChaptersAtHeadingsAndSpeaksFormulasInWords) {
  std::string lesson =
      "Abertura da aula com **ênfase** e um [link](https://example.com).\n"
      "# Frações\n"
      "A razão é $\\frac{a}{b}$ e também\n"
      "$$\n\\sqrt{x^2}\n$$\n"
      "- item com $\\weird{x}$\n"
      "```\ncodigo \\ignorado\n```\n"
      "## Potências\n"
      "Veja \\(x^3\\).\n";
  // The title passed first names the opening chapter. Both "#" and "##" headings start chapters,
  // and a recap chapter listing all the titles closes the script.
  auto chapters = lesson_script("Matemática", lesson);
  ASSERT_EQ(chapters.size(), 4u);
  EXPECT_EQ(chapters[0].title, "Matemática");
  EXPECT_EQ(chapters[0].text, "Abertura da aula com ênfase e um link.");
  EXPECT_EQ(chapters[1].title, "Frações");
  EXPECT_NE(chapters[1].text.find("A razão é a sobre b e também."), std::string::npos)
      << chapters[1].text;
  EXPECT_NE(chapters[1].text.find("raiz quadrada de x ao quadrado"), std::string::npos);
  // The unreadable $\weird{x}$ becomes the word "fórmula" rather than being dropped or read raw,
  // while the fenced code block is left out entirely.
  EXPECT_NE(chapters[1].text.find("item com fórmula"), std::string::npos);
  EXPECT_EQ(chapters[1].text.find("codigo"), std::string::npos);
  EXPECT_EQ(chapters[2].title, "Potências");
  EXPECT_EQ(chapters[2].text, "Veja x ao cubo.");
  EXPECT_EQ(chapters[3].title, "Recapitulação");
  EXPECT_EQ(chapters[3].text,
            "Recapitulando: nesta aula vimos Matemática; Frações e Potências.");
  for (const Chapter& chapter : chapters) {
    EXPECT_EQ(chapter.text.find('\\'), std::string::npos) << chapter.text;
    EXPECT_EQ(chapter.text.find('$'), std::string::npos) << chapter.text;
  }
}

TEST(LessonScript, AHundredThousandCharacterLineBecomesBoundedChapters) {
  std::string sentence = "A derivada de $x^2$ é $2x$ \\ sem fim [ ( $ ";
  std::string line;
  while (line.size() < 100000) line += sentence;
  // One 100,000-character line with no headings and stray backslashes, brackets and dollars must
  // still be cut into chapters no longer than kMaxChapterCharacters. More than half of its text
  // must survive, and the second chapter is titled "(parte 2)".
  auto chapters = lesson_script("Longa", line);
  ASSERT_GT(chapters.size(), 2u);
  std::size_t spoken = 0;
  for (const Chapter& chapter : chapters) {
    EXPECT_LE(chapter.text.size(), kMaxChapterCharacters);
    EXPECT_EQ(chapter.text.find('\\'), std::string::npos);
    spoken += chapter.text.size();
  }
  EXPECT_GT(spoken, 50000u);
  EXPECT_EQ(chapters[1].title, "Longa (parte 2)");
}

TEST(LessonScript, SplitsLongTextAtSentencesAndNeverInsideACharacter) {
  // "Primeira frase." is 15 bytes and fits the 20-byte limit; the rest, 25 bytes, does not, so it
  // is split again, giving three pieces.
  auto pieces = split_for_speech("Primeira frase. Segunda frase longa aqui.", 20);
  ASSERT_EQ(pieces.size(), 3u);
  EXPECT_EQ(pieces[0], "Primeira frase.");

  // "ção" is 5 bytes in UTF-8, so 100 copies make 500 bytes with no spaces. No piece may exceed 7
  // bytes or start with a continuation byte (10xxxxxx), which would mean a character had been cut.
  std::string accents;
  for (int i = 0; i < 100; ++i) accents += "ção";
  for (const std::string& piece : split_for_speech(accents, 7)) {
    EXPECT_LE(piece.size(), 7u);
    EXPECT_NE(static_cast<unsigned char>(piece.front()) & 0xC0, 0x80) << "starts mid-character";
  }
}

}  // namespace
}  // namespace tevra::narration
