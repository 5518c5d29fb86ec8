import type { StreamEvent } from '../../../core/stream/streamEvent';
import type { StudyTrack } from '../../hub/studySummary';
import { classLabel } from '../../../core/game/classLabels';

const UNKNOWN = '?';

const given = (value: unknown): value is string | number =>
  (typeof value === 'string' && value !== '') || typeof value === 'number';

function firstGiven(...values: unknown[]): string | null {
  const value = values.find(given);
  return value === undefined ? null : String(value);
}

type ToastRule = (metadata: Record<string, unknown>, tracks: readonly StudyTrack[]) => string;

const RULES: Readonly<Record<string, ToastRule>> = {
  'LEVEL.UP': (m) => (given(m.to_level) ? `Nível ${m.to_level} alcançado.` : 'Você subiu de nível.'),
  'RANK.UP': (m) => `Você subiu para o rank ${firstGiven(m.to_rank, m.rank) ?? UNKNOWN}.`,
  'CLASS.UP': (m) => `Nova classe: ${classLabel(firstGiven(m.to_class, m.player_class))}.`,
  'STUDY.LEVEL_UP': (m, tracks) => {
    const track = tracks.find((entry) => String(entry.id) === String(m.track_id));
    const label = given(m.label) ? ` (${m.label})` : '';
    return `${track?.title || 'Uma trilha'} subiu para o nível ${firstGiven(m.to) ?? UNKNOWN}${label}.`;
  },
  'PENALTY.APPLIED': () => 'Uma penalidade foi aplicada: a Jornada explica o motivo.',
  'QUEST.COMPLETED': (m) => {
    const title = firstGiven(m.title, m.name);
    return title === null ? 'Meta concluída.' : `Meta concluída: ${title}.`;
  },
};

/** The toast a live event gives, or null when the event says nothing to the user. */
export function streamToast(event: StreamEvent, tracks: readonly StudyTrack[]): string | null {
  const rule = RULES[`${event.event_type}.${event.event}`];
  return rule ? rule(event.metadata, tracks) : null;
}
