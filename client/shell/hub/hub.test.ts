import { describe, expect, it } from 'vitest';
import { KNOWN_PAGE_KEYS } from './catalogue';
import { CORRIDORS } from './corridors';
import { corridorOrientation, HubGeometry } from './geometry';
import { resolveTarget } from './hubTarget';
import { locationLabel, windowTitle } from './locationLabel';
import { normaliseRoute } from './route';
import { buildShelfMap } from './shelfMap';
import type { ShelfMapInputs } from './shelfMap';
import { EMPTY_STUDY } from './studySummary';
import type { StudyTrack } from './studySummary';

const both = { study: true, projects: true };
const track7: StudyTrack = { id: 7, title: 'Álgebra', status: 'ACTIVE', level: 3, lessons_generated: 4, lessons_answered: 2 };

function mapOf(overrides: Partial<ShelfMapInputs> = {}) {
  return buildShelfMap({ modules: both, adminAccess: false, study: EMPTY_STUDY, wantedRoute: 'game', ...overrides });
}
const keys = (shelves: readonly { key: string }[]) => shelves.map((shelf) => shelf.key);

describe('the shelf map', () => {
  it('gates module shelves only once the modules are known, and the console on admin access', () => {
    expect(keys(mapOf({ modules: null }).estudo)).toEqual(['study', 'study/revisao']);
    expect(keys(mapOf({ modules: {} }).estudo)).toEqual([]);
    expect(keys(mapOf({ modules: { study: true, projects: false } }).trabalho)).toEqual(['board']);
    expect(keys(mapOf().voce)).not.toContain('admin');
    expect(keys(mapOf({ adminAccess: true }).voce).at(-1)).toBe('admin');
  });

  it.each([
    [1, '1 cartão vence hoje'],
    [4, '4 cartões vencem hoje'],
  ])('puts %i due cards on the review shelf', (due, hint) => {
    const review = mapOf({ study: { ...EMPTY_STUDY, reviewDue: due, loaded: true } }).estudo[1];
    expect(review).toMatchObject({ hint, badge: due });
  });

  it('appends active and paused tracks with their waiting lessons, in the server order', () => {
    const tracks: StudyTrack[] = [
      track7,
      { id: 'a', status: 'PAUSED', lessons_generated: 5, lessons_answered: 0 },
      { id: 'b', title: 'Done', status: 'DONE' },
      { id: 'c', title: 'Um', status: 'ACTIVE', level: 2, lessons_generated: 1, lessons_answered: 0 },
      { id: 'd', title: 'Zero', status: 'ACTIVE', lessons_generated: 1, lessons_answered: 3 },
    ];
    const estudo = mapOf({ study: { tracks, reviewDue: 0, loaded: true } }).estudo.slice(2);
    expect(estudo.map(({ key, title, hint, badge }) => ({ key, title, hint, badge }))).toEqual([
      { key: 'study/7', title: 'Álgebra', hint: 'Nível 3 · 2 lições esperando', badge: 2 },
      { key: 'study/a', title: 'Trilha', hint: 'Nível 1 · pausada', badge: 5 },
      { key: 'study/c', title: 'Um', hint: 'Nível 2 · lição esperando', badge: 1 },
      { key: 'study/d', title: 'Zero', hint: 'Nível 1', badge: undefined },
    ]);
  });

  it('tells a failed read of the tracks on the tracks shelf while no track is known', () => {
    const failed = { ...EMPTY_STUDY, loaded: true, error: 'Falha ao carregar as trilhas.' };
    expect(mapOf({ study: failed }).estudo[0]).toMatchObject({ key: 'study', hint: 'Falha ao carregar as trilhas.' });
    const known = { ...failed, tracks: [track7] };
    expect(mapOf({ study: known }).estudo[0]).toMatchObject({ key: 'study', hint: 'Todas as trilhas e uma nova' });
  });

  it('stands a provisional shelf in for a wanted track only while the tracks load', () => {
    const loading = mapOf({ wantedRoute: 'study/abc/licao/1' }).estudo;
    expect(loading.at(-1)).toMatchObject({ key: 'study/abc', title: 'Trilha', hint: 'Abrindo a trilha', rooms: true });
    expect(keys(mapOf({ wantedRoute: 'study/revisao' }).estudo)).toEqual(['study', 'study/revisao']);
    const loaded = { ...EMPTY_STUDY, loaded: true };
    expect(keys(mapOf({ wantedRoute: 'study/abc', study: loaded }).estudo)).toEqual(['study', 'study/revisao']);
    expect(keys(mapOf({ wantedRoute: 'study/abc', modules: {} }).estudo)).toEqual([]);
  });
});

describe('routes', () => {
  it.each([
    ['', 'game'],
    ['#', 'game'],
    ['#/', 'game'],
    ['#//board//', 'board'],
    ['#/board?tab=2', 'board'],
    ['#/papers/12#top', 'papers/12'],
    ['/study/7/', 'study/7'],
    ['#/?x=1', 'game'],
  ])('normalises %j to %j', (route, normal) => {
    expect(normaliseRoute(route)).toBe(normal);
  });
});

describe('resolving a route', () => {
  const tracksLoaded = mapOf({ study: { tracks: [track7], reviewDue: 0, loaded: true } });

  it.each([
    ['#/game', 'home', 'home', undefined],
    ['#/nowhere/at/all', 'home', 'home', undefined],
    ['#/board', 'shelf', 'shelf/board', undefined],
    ['#/board/ignored/segments', 'shelf', 'shelf/board', undefined],
    ['#/routines/', 'shelf', 'shelf/routines', undefined],
    ['#/study/revisao?x', 'shelf', 'shelf/study/revisao', undefined],
    ['#/papers/123', 'room', 'room/papers', '123'],
    ['#/papers/a/b', 'room', 'room/papers', 'a/b'],
    ['#/papers/caf%C3%A9', 'room', 'room/papers', 'café'],
    ['#/papers/%E0%A4%A', 'room', 'room/papers', '%E0%A4%A'],
    ['#/study/7/licao/42', 'room', 'room/study/7', '42'],
    ['#/study/7/other', 'shelf', 'shelf/study/7', undefined],
    ['#/study/abc', 'shelf', 'shelf/study', undefined],
  ])('%s is a %s at %s', (route, kind, slot, param) => {
    const target = resolveTarget(route, tracksLoaded);
    expect([target.kind, target.slot, target.param]).toEqual([kind, slot, param]);
  });

  it('gives the shelf its corridor, index, page key and place on the corridor', () => {
    const target = resolveTarget('#/study/7/licao/42', tracksLoaded);
    expect(target).toMatchObject({ key: 'study', shelfKey: 'study/7', path: 'study/7/licao/42', arm: 'estudo', index: 2, room: 'licao' });
    expect(target.position).toEqual([-35.5, 0, 0]);
    expect(target.pose.position).toEqual([-23.5, 0, 0]);
    expect(resolveTarget('#/analytics', tracksLoaded).position).toEqual([0, 0, 30]);
  });

  it('opens a provisional track while the tracks load', () => {
    const target = resolveTarget('#/study/abc', mapOf({ wantedRoute: 'study/abc' }));
    expect(target).toMatchObject({ kind: 'shelf', shelfKey: 'study/abc', shelf: { hint: 'Abrindo a trilha' } });
  });

  it('answers home with the shelf as blocked for a shelf the account may not open', () => {
    expect(resolveTarget('#/admin', mapOf()).blocked?.title).toBe('Console');
    expect(resolveTarget('#/projects', mapOf({ modules: { study: true, projects: false } })).blocked?.key).toBe('projects');
    expect(resolveTarget('#/admin', mapOf({ adminAccess: true })).kind).toBe('shelf');
  });
});

describe('the corridor orientation', () => {
  const rotate = ([x, y, z, w]: readonly number[], v: readonly number[]) => {
    const [vx, vy, vz] = v as [number, number, number];
    const [tx, ty, tz] = [2 * (y! * vz - z! * vy), 2 * (z! * vx - x! * vz), 2 * (x! * vy - y! * vx)];
    return [vx + w! * tx + (y! * tz - z! * ty), vy + w! * ty + (z! * tx - x! * tz), vz + w! * tz + (x! * ty - y! * tx)];
  };

  it.each(CORRIDORS.map((corridor) => [corridor.id, corridor] as const))('turns the view down %s with its up', (_, corridor) => {
    const q = corridorOrientation(corridor);
    rotate(q, [0, 0, -1]).forEach((value, i) => expect(value).toBeCloseTo(corridor.direction[i]!));
    rotate(q, [0, 1, 0]).forEach((value, i) => expect(value).toBeCloseTo(corridor.up[i]!));
  });

  it('keeps the hub sizes the scene shares', () => {
    expect(HubGeometry).toEqual({ cellSize: 10, cameraStandOff: 12, roomDepth: 5.5 });
  });
});

describe('the location label', () => {
  const map = mapOf({ study: { tracks: [track7], reviewDue: 0, loaded: true } });
  it.each([
    ['#/game', 'Núcleo'],
    ['#/architect', 'Assistente: Conversa'],
    ['#/board', 'Trabalho: Quadro (1 de 2)'],
    ['#/study/7/licao/1', 'Estudo: Álgebra (3 de 3), Lição'],
    ['#/papers/9', 'Acervo: Papers (2 de 2), Leitura'],
  ])('%s reads %j', (route, label) => {
    expect(locationLabel(resolveTarget(route, map), map)).toBe(label);
  });

  it('names a one-shelf corridor once when the shelf has its name', () => {
    const single = { ...mapOf(), objetivos: mapOf().objetivos.slice(0, 1) };
    expect(locationLabel(resolveTarget('#/wishes', single), single)).toBe('Objetivos');
    expect(windowTitle('Núcleo')).toBe('Núcleo: tevra');
  });

  it('knows the pages in catalogue order, each once', () => {
    expect(KNOWN_PAGE_KEYS).toEqual(['game', 'architect', 'study', 'board', 'projects', 'wishes', 'routines', 'notes', 'papers', 'memories', 'journey', 'analytics', 'integrations', 'admin']);
  });
});
