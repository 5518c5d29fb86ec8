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
 * - `StudyFigure({ figure })`: one entry of a lesson's `figuras` or a teaching result's
 *   `figures` (function plot with sliders, right triangle, trigonometric circle, bars, or a
 *   widget in a sandboxed frame); fields of the wrong type fall back to their defaults and an
 *   unknown kind draws nothing.
 *
 * Everything is drawn as text through React; formulas are typeset by KaTeX with `trust` off and
 * show their TeX source in monospace when they do not typeset. Segments and formulas are
 * remembered per text, so redrawing a lesson costs little.
 */
export { InlineMarkdown } from './InlineMarkdown';
export { MathText } from './MathText';
export type { TextRenderer } from './MathText';
export { StudyBlocks } from './StudyBlocks';
export { StudyFigure } from './figures/StudyFigure';
export type { Figure } from './figures/figureData';
