/** One line of study text, as the block renderer shows it. */
export type StudyBlock =
  | { kind: 'gap' }
  | { kind: 'heading'; level: number; text: string }
  | { kind: 'bullet'; text: string }
  | { kind: 'numbered'; number: string; text: string }
  | { kind: 'paragraph'; text: string };

const HEADING = /^(#{1,6}) (.*)$/s;
const BULLET = /^[-*] (.*)$/s;
const NUMBERED = /^(\d+)\. (.*)$/s;

function blockOf(line: string): StudyBlock {
  if (line === '') return { kind: 'gap' };
  const heading = HEADING.exec(line);
  if (heading) return { kind: 'heading', level: heading[1]!.length, text: heading[2]!.trim() };
  const bullet = BULLET.exec(line);
  if (bullet) return { kind: 'bullet', text: bullet[1]!.trim() };
  const numbered = NUMBERED.exec(line);
  if (numbered) return { kind: 'numbered', number: numbered[1]!, text: numbered[2]!.trim() };
  return { kind: 'paragraph', text: line };
}

/** One block per line, each line trimmed; there are no constructs spanning lines. */
export function parseStudyBlocks(text: string): StudyBlock[] {
  if (text === '') return [];
  return text.split(/\r\n|\r|\n/).map((line) => blockOf(line.trim()));
}
