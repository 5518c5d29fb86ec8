import type { ModuleMap } from '../root/modules';
import { REVIEW_SHELF_KEY, SHELF_CATALOGUE, STUDY_KEY } from './catalogue';
import type { Shelf } from './catalogue';
import { CORRIDOR_IDS } from './corridors';
import type { CorridorId } from './corridors';
import type { StudySummary, StudyTrack } from './studySummary';

/** The shelves the account may open now, per corridor. */
export type ShelfMap = Readonly<Record<CorridorId, readonly Shelf[]>>;

export interface ShelfMapInputs {
  modules: ModuleMap;
  adminAccess: boolean;
  study: StudySummary;
  /** The route being asked for, normalised; it may need a shelf for a track not listed yet. */
  wantedRoute: string;
}

const SHOWN_TRACK_STATUSES = new Set(['ACTIVE', 'PAUSED']);
const TRACK_TITLE = 'Trilha';
const PROVISIONAL_HINT = 'Abrindo a trilha';

function mayOpen(shelf: Shelf, modules: ModuleMap, adminAccess: boolean): boolean {
  if (shelf.adminOnly && !adminAccess) return false;
  if (shelf.module && modules !== null) return modules[shelf.module] === true;
  return true;
}

function reviewHint(due: number): string {
  return due === 1 ? `${due} cartão vence hoje` : `${due} cartões vencem hoje`;
}

function waitingLessons(track: StudyTrack): number {
  return Math.max(0, (track.lessons_generated ?? 0) - (track.lessons_answered ?? 0));
}

function trackHint(track: StudyTrack, waiting: number): string {
  const level = `Nível ${track.level ?? 1}`;
  if (track.status === 'PAUSED') return `${level} · pausada`;
  if (waiting === 1) return `${level} · lição esperando`;
  if (waiting > 1) return `${level} · ${waiting} lições esperando`;
  return level;
}

function trackShelf(track: StudyTrack): Shelf {
  const waiting = waitingLessons(track);
  return {
    key: `${STUDY_KEY}/${track.id}`,
    title: track.title || TRACK_TITLE,
    hint: trackHint(track, waiting),
    rooms: true,
    ...(waiting > 0 ? { badge: waiting } : {}),
  };
}

/** The track id a route asks for ("study/<id>/…"), unless it names the review shelf. */
function wantedTrackId(route: string): string | null {
  const [first, second] = route.split('/').filter(Boolean);
  if (first !== STUDY_KEY || second === undefined || `${STUDY_KEY}/${second}` === REVIEW_SHELF_KEY) return null;
  return second;
}

function studyShelves(catalogued: readonly Shelf[], { study, wantedRoute }: ShelfMapInputs): Shelf[] {
  if (catalogued.length === 0) return [];
  const tracks = study.tracks.filter((track) => SHOWN_TRACK_STATUSES.has(track.status ?? ''));
  // Without any track known, a failed read is told on the tracks' shelf rather than left as an empty corridor.
  const failure = tracks.length === 0 && study.error ? study.error : '';
  const shelves = catalogued.map((shelf) => {
    if (shelf.key === REVIEW_SHELF_KEY && study.reviewDue > 0) {
      return { ...shelf, hint: reviewHint(study.reviewDue), badge: study.reviewDue };
    }
    return shelf.key === STUDY_KEY && failure !== '' ? { ...shelf, hint: failure } : shelf;
  });
  shelves.push(...tracks.map(trackShelf));
  const wanted = wantedTrackId(wantedRoute);
  if (wanted !== null && !study.loaded && !tracks.some((track) => String(track.id) === wanted)) {
    shelves.push({ key: `${STUDY_KEY}/${wanted}`, title: TRACK_TITLE, hint: PROVISIONAL_HINT, rooms: true });
  }
  return shelves;
}

/**
 * The shelves this account may open: admin-only shelves need admin access, module shelves stay
 * while the modules are unknown and then need their module; the study corridor gains the review
 * count, one shelf per active or paused track and, while the tracks load, a stand-in for the track
 * the route asks for.
 */
export function buildShelfMap(inputs: ShelfMapInputs): ShelfMap {
  const map = {} as Record<CorridorId, readonly Shelf[]>;
  for (const id of CORRIDOR_IDS) {
    const open = SHELF_CATALOGUE[id].filter((shelf) => mayOpen(shelf, inputs.modules, inputs.adminAccess));
    map[id] = id === 'estudo' ? studyShelves(open, inputs) : open;
  }
  return map;
}
