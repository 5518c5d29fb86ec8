/**
 * Study text: what lessons, questions, flashcards, Professor answers and paper explanations show.
 *
 * - `StudyBlocks({ text })`: a whole text, one block per line (headings, "•" bullets, numbered
 *   items, paragraphs, gaps), each line maths-aware with its inline Markdown. Use it for
 *   `content_md`, answers and explanations.
 * - `MathText({ text, renderText? })`: one run of text with its maths typeset (delimited "$…$",
 *   "$$…$$", "\(…\)", "\[…\]" and bare commands such as \frac); the parts between go through
 *   `renderText`, by default the inline Markdown. Display maths spanning lines is found here.
 * - `InlineMarkdown({ text })`: links, **bold**, *italic* and `code`, without maths.
 *
 * Everything is drawn as text through React; formulas are typeset by KaTeX with `trust` off and
 * show their TeX source in monospace when they do not typeset. Segments and formulas are
 * remembered per text, so redrawing a lesson costs little.
 */
export { InlineMarkdown } from './InlineMarkdown';
export { MathText } from './MathText';
export type { TextRenderer } from './MathText';
export { StudyBlocks } from './StudyBlocks';
