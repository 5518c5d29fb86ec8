/*
 * Builds PDF files as text from scratch. pdf_string turns each UTF-8 line into an escaped WinAnsi
 * string, content_of makes each page's content stream of Helvetica text, and make_pdf lays out the
 * numbered objects, the cross-reference table of byte offsets and the trailer. Objects are
 * numbered by their place in the list: 1 is the catalog, 2 the page tree, 3 the font, then a page
 * and its content for each page, and the encryption dictionary last when locked. make_text_pdf
 * feeds it pages of Portuguese sentences that carry their page number.
 */
#include "support/pdf_fixture.hpp"

#include <cstdio>

namespace tevra::test_support {

namespace {

// A UTF-8 line as a PDF string in WinAnsi (Latin-1) bytes, escaped.
std::string pdf_string(const std::string& utf8) {
  std::string out = "(";
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    auto c = static_cast<unsigned char>(utf8[i]);
    unsigned code = c;
    // A two-byte UTF-8 sequence is folded into its code point: "ã" (C3 A3) gives 0xE3, written
    // below as \343. Longer sequences are not folded, so their bytes go out one by one.
    if ((c & 0xE0) == 0xC0 && i + 1 < utf8.size()) {
      code = ((c & 0x1F) << 6) | (static_cast<unsigned char>(utf8[++i]) & 0x3F);
    }
    // Parentheses and backslash delimit and escape PDF literal strings, so they get a backslash in
    // front.
    if (code == '(' || code == ')' || code == '\\') {
      out.push_back('\\');
      out.push_back(static_cast<char>(code));
    } else if (code < 0x80) {
      out.push_back(static_cast<char>(code));
    } else {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\%03o", code & 0xFF);
      out += escaped;
    }
  }
  return out + ")";
}

std::string content_of(const PdfPage& page) {
  // A page with no lines gets a stroked diagonal line from 0,0 to 200,200 and no text.
  if (page.lines.empty()) return "0 0 m 200 200 l S\n";
  // Begins text in font F1 at 11 points with 14-point leading at 60,760; each line is shown with
  // Tj, then T* moves down one leading.
  std::string content = "BT /F1 11 Tf 14 TL 60 760 Td\n";
  for (const auto& line : page.lines) content += pdf_string(line) + " Tj T*\n";
  return content + "ET\n";
}

}  // namespace

std::string make_pdf(const std::vector<PdfPage>& pages, PdfOptions options) {
  std::vector<std::string> objects;
  objects.push_back("<< /Type /Catalog /Pages 2 0 R >>");
  std::string kids;
  for (std::size_t i = 0; i < pages.size(); ++i) {
    // Page i's object is 4 + 2i and its content 5 + 2i, matching the order they are pushed below:
    // with two pages the kids are 4 and 6.
    kids += std::to_string(4 + 2 * i) + " 0 R ";
  }
  objects.push_back("<< /Type /Pages /Kids [" + kids + "] /Count " +
                    std::to_string(pages.size()) + " >>");
  objects.push_back(
      "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>");
  for (std::size_t i = 0; i < pages.size(); ++i) {
    std::string content = content_of(pages[i]);
    objects.push_back("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Resources << /Font "
                      "<< /F1 3 0 R >> >> /Contents " +
                      std::to_string(5 + 2 * i) + " 0 R >>");
    // The length is the byte count of the content between stream and endstream.
    objects.push_back("<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content +
                      "endstream");
  }
  std::size_t encrypt_object = 0;
  if (options.locked) {
    std::string hex32(64, 'a');
    objects.push_back("<< /Filter /Standard /V 1 /R 2 /O <" + hex32 + "> /U <" + hex32 +
                      "> /P -44 >>");
    // Object numbers are 1-based, so the count after the push is this object's number.
    encrypt_object = objects.size();
  }

  // The second comment line holds bytes above 127, the usual mark that the file is binary.
  std::string pdf = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
  std::vector<std::size_t> offsets;
  for (std::size_t i = 0; i < objects.size(); ++i) {
    // Each object's byte offset is kept for its xref entry.
    offsets.push_back(pdf.size());
    pdf += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
  }
  std::size_t xref = pdf.size();
  // Entry 0 is the head of the free list, so the table has one more entry than there are objects.
  pdf += "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
  for (std::size_t offset : offsets) {
    char entry[32];
    // Every entry is 20 bytes: a 10-digit offset, a 5-digit generation, n, and a space before the
    // newline.
    std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", offset);
    pdf += entry;
  }
  pdf += "trailer\n<< /Size " + std::to_string(objects.size() + 1) + " /Root 1 0 R";
  // A file with an encryption dictionary also carries a file ID in its trailer.
  if (encrypt_object) {
    pdf += " /Encrypt " + std::to_string(encrypt_object) +
           " 0 R /ID [<00112233445566778899aabbccddeeff> <00112233445566778899aabbccddeeff>]";
  }
  // startxref gives the byte offset where the xref keyword begins.
  pdf += " >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
  return pdf;
}

std::string make_text_pdf(int page_count) {
  std::vector<PdfPage> pages;
  // A page_count of zero or less gives a file with no pages.
  for (int page = 1; page <= page_count; ++page) {
    std::string n = std::to_string(page);
    pages.push_back({{
        "Página " + n + ": a função exponencial f(x) = 2^x cresce depressa.",
        "O logaritmo é a função inversa da exponencial; log2(8) = 3 nesta página " + n + ".",
        "Uma tabela de valores ajuda: x = 1, 2, 3 dá f(x) = 2, 4, 8.",
        "Derivadas medem a taxa de variação; a derivada de e^x é a própria e^x.",
        "Exercício " + n + ": calcule log10(1000) e explique o resultado com palavras.",
        "Resumo da página " + n + ": potências, raízes e logaritmos andam juntos.",
    }});
  }
  return make_pdf(pages);
}

}  // namespace tevra::test_support
