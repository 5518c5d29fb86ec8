/**
 * Embedding, override and isolate controls. Inside a user's text they can make a title read
 * backwards ("fatura\u202Egpj.exe" drawn as "faturaexe.jpg"); marks (LRM, RLM) only nudge
 * neutral characters and stay.
 */
const BIDI_CONTROLS = /[\u202A-\u202E\u2066-\u2069]/g;
const SHOWN_IN_THEIR_PLACE = '\uFFFD';

/** A user's text with its bidirectional controls shown as a visible mark instead of obeyed. */
export function withoutBidiControls(text: string): string {
  return text.replace(BIDI_CONTROLS, SHOWN_IN_THEIR_PLACE);
}

/**
 * A user's text as the screen shows it: isolated from the text around it, so a right-to-left title
 * cannot reorder the interface's own words, and with its bidirectional controls made visible.
 */
export function UserText({ text }: { text: string | undefined }) {
  return <bdi>{withoutBidiControls(text ?? '')}</bdi>;
}
