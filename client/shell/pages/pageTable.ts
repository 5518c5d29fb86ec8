import type { ComponentType } from 'react';
import type { ModuleName } from '../root/modules';

/** What the stage hands each page it renders; the stage defines the members. */
export type PageOptions = object;

export interface PageEntry {
  /** Loads the page's code on its first render, answering its view. */
  load: () => Promise<ComponentType<PageOptions>>;
  /** The optional module the account needs for this page. */
  module?: ModuleName;
}

/**
 * The pages by page key (the first segment of a route). Each page's code is its own chunk, loaded
 * only when the page is first shown; a key without an entry renders nothing. Adding a page is one
 * line, for example
 *   study: { load: () => import('../../pages/study/StudyPage').then((m) => m.StudyPage), module: 'study' },
 */
export const PAGE_TABLE: Readonly<Record<string, PageEntry>> = {
  architect: { load: () => import('../../pages/architect/ArchitectPage').then((m) => m.ArchitectPage) },
  board: { load: () => import('../../pages/board/BoardShelf').then((m) => m.BoardShelf) },
  study: { load: () => import('../../pages/study/StudyPage').then((m) => m.StudyPage), module: 'study' },
  notes: { load: () => import('../../pages/notes/NotesPage').then((m) => m.NotesPage) },
  routines: { load: () => import('../../pages/routines/RoutinesPage').then((m) => m.RoutinesPage) },
  journey: { load: () => import('../../pages/journey/JourneyPage').then((m) => m.JourneyPage) },
  wishes: { load: () => import('../../pages/wishes/WishesPage').then((m) => m.WishesPage) },
  projects: { load: () => import('../../pages/projects/ProjectsShelf').then((m) => m.ProjectsShelf), module: 'projects' },
};

/** The modules that at least one page of `table` belongs to: a module without one has nothing to open yet. */
export function modulesWithPages(table: Readonly<Record<string, PageEntry>>): ReadonlySet<ModuleName> {
  return new Set(Object.values(table).flatMap((entry) => (entry.module ? [entry.module] : [])));
}
