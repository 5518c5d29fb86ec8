#pragma once
// Small PDF files made in the test: pages of text in a standard font, a
// page with a drawing and no text, and a file locked by a password.

#include <string>
#include <vector>

namespace tevra::test_support {

struct PdfPage {
  std::vector<std::string> lines;  // UTF-8 text of Latin-1 characters; none: a drawing only
};

struct PdfOptions {
  // Adds a standard security handler whose empty user password does not
  // open the file, as with a PDF protected by a password.
  bool locked = false;
};

std::string make_pdf(const std::vector<PdfPage>& pages, PdfOptions options = {});

// A PDF of the given number of pages, each with a few sentences that name
// its page number.
std::string make_text_pdf(int page_count);

}  // namespace tevra::test_support
