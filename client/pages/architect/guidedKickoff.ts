import { HUNT_KICKOFF_KEY } from '../../core/focus/focusKeys';
import type { HuntKickoff } from '../../core/focus/sessionStore';
import type { FocusSession } from '../../core/focus/focusSession';
import { AppStorage } from '../../core/storage/appStorage';
import { ArchitectTexts } from './architectTexts';

const TITLE_CHARS = 60;

/** What the guided kick-off opens: a conversation title and its first message. */
export interface GuidedStart {
  title: string;
  message: string;
}

function parseKickoff(text: string | null): HuntKickoff | null {
  try {
    const parsed = JSON.parse(text ?? 'null') as Partial<HuntKickoff> | null;
    if (typeof parsed?.cardName !== 'string' || parsed.cardName === '') return null;
    return {
      cardId: parsed.cardId ?? '',
      cardName: parsed.cardName,
      minutes: typeof parsed.minutes === 'number' ? parsed.minutes : 0,
      url: typeof parsed.url === 'string' ? parsed.url : '',
    };
  } catch {
    return null;
  }
}

/**
 * Takes the card handed over for guided study. A record that does not parse stays where it is; a
 * readable one is consumed, and opens guided study only while the running session is on that card.
 */
export function takeGuidedStart(running: FocusSession | null): GuidedStart | null {
  const kickoff = parseKickoff(AppStorage.getItem(HUNT_KICKOFF_KEY));
  if (kickoff === null) return null;
  AppStorage.removeItem(HUNT_KICKOFF_KEY);
  if (running === null || String(running.cardId) !== String(kickoff.cardId)) return null;
  return {
    title: kickoff.cardName.slice(0, TITLE_CHARS),
    message: ArchitectTexts.guidedLines(kickoff.minutes, kickoff.cardName, kickoff.url),
  };
}
