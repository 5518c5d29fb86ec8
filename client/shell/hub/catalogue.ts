import { Route } from '../../core/routes';
import type { ModuleName } from '../root/modules';
import type { CorridorId } from './corridors';

export interface Shelf {
  /** The shelf's hash path; its first segment is the page key. */
  key: string;
  title: string;
  hint: string;
  module?: ModuleName;
  adminOnly?: boolean;
  /** Rooms open behind this shelf. */
  rooms?: boolean;
  /** A count of things waiting, shown on the shelf. */
  badge?: number;
}

export const HOME_KEY = Route.home;
export const REVIEW_SHELF_KEY = 'study/revisao';
export const STUDY_KEY = Route.study;

/** Every shelf the hub knows, per corridor, in corridor order. */
export const SHELF_CATALOGUE: Readonly<Record<CorridorId, readonly Shelf[]>> = {
  assistente: [{ key: Route.assistant, title: 'Conversa', hint: 'Peça, pergunte, planeje' }],
  estudo: [
    { key: STUDY_KEY, title: 'Trilhas', hint: 'Todas as trilhas e uma nova', module: 'study' },
    { key: REVIEW_SHELF_KEY, title: 'Revisão', hint: 'Cartões que vencem hoje', module: 'study' },
  ],
  trabalho: [
    { key: Route.board, title: 'Quadro', hint: 'A fazer, fazendo, feito' },
    { key: 'projects', title: 'Projetos', hint: 'Tempo, metas e níveis', module: 'projects' },
  ],
  objetivos: [
    { key: 'wishes', title: 'Objetivos', hint: 'Metas longas e pesquisa' },
    { key: 'routines', title: 'Rotinas', hint: 'O que acontece sozinho' },
  ],
  acervo: [
    { key: 'notes', title: 'Notas', hint: 'Texto, voz e mão' },
    { key: 'papers', title: 'Papers', hint: 'Leitura com o Professor', rooms: true },
  ],
  voce: [
    { key: 'memories', title: 'Sobre você', hint: 'O que o assistente sabe' },
    { key: 'journey', title: 'Jornada', hint: 'Nível, energia e atividade' },
    { key: 'analytics', title: 'Progresso', hint: 'Tempo, domínio e retenção' },
    { key: 'integrations', title: 'Integrações', hint: 'Telegram, Gmail, MCP' },
    { key: 'admin', title: 'Console', hint: 'Administração', adminOnly: true },
  ],
};

export interface Room {
  id: string;
  title: string;
  hint: string;
}

export const LESSON_ROOM = 'licao';
export const PAPER_ROOM = 'paper';

export const ROOMS: readonly Room[] = [
  { id: LESSON_ROOM, title: 'Lição', hint: 'Ler, praticar e o resultado' },
  { id: PAPER_ROOM, title: 'Leitura', hint: 'O Professor conduz o artigo' },
];

export function roomOf(id: string): Room | undefined {
  return ROOMS.find((room) => room.id === id);
}

/** The first segment of a shelf key: the page the shelf shows. */
export function pageKeyOf(shelfKey: string): string {
  return shelfKey.split('/', 1)[0] ?? '';
}

/** The page keys the shell knows: home, then each page of the catalogue once. */
export const KNOWN_PAGE_KEYS: readonly string[] = [
  ...new Set([HOME_KEY, ...Object.values(SHELF_CATALOGUE).flatMap((shelves) => shelves.map((s) => pageKeyOf(s.key)))]),
];
