import { Component, lazy } from 'react';
import type { ComponentType, LazyExoticComponent, ReactNode } from 'react';
import { errorText } from '../../core/api/apiError';
import { EmptyCard } from '../../core/cards/EmptyCard';
import { HOME_KEY, KNOWN_PAGE_KEYS } from '../hub/catalogue';
import type { ModuleMap } from '../root/modules';
import { ModuleGate } from './ModuleGate';
import { loadPageCode } from './pageCode';
import type { PageEntry, PageOptions } from './pageTable';

/** Renders the page of a page key with the stage's options; nothing for an unknown key. */
export type RenderPage = (key: string, options: PageOptions) => ReactNode;

/** Keeps a page's failure inside its place on screen; the rest of the app goes on. */
class PageFailureBoundary extends Component<{ children: ReactNode }, { error: unknown }> {
  override state: { error: unknown } = { error: null };

  static getDerivedStateFromError(error: unknown) {
    return { error };
  }

  override render() {
    if (this.state.error === null) return this.props.children;
    return (
      <p className="cell-empty" role="alert">
        Não foi possível abrir esta página: {errorText(this.state.error)}
      </p>
    );
  }
}

const reloadWindow = () => window.location.reload();

/** Shelves the hub already offers whose page is not in this version yet. */
const SHELF_PAGE_KEYS: ReadonlySet<string> = new Set(KNOWN_PAGE_KEYS.filter((key) => key !== HOME_KEY));
const ON_ITS_WAY = { title: 'Esta área está a caminho.', hint: 'Ela chega em uma próxima versão do tevra.' } as const;

/** One lazy view per page, made on its first render, so that its code loads once. */
const lazyPages = new WeakMap<PageEntry, LazyExoticComponent<ComponentType<PageOptions>>>();

function lazyPageOf(entry: PageEntry): LazyExoticComponent<ComponentType<PageOptions>> {
  let page = lazyPages.get(entry);
  if (!page) {
    page = lazy(async () => ({ default: await loadPageCode(entry.load, reloadWindow) }));
    lazyPages.set(entry, page);
  }
  return page;
}

/**
 * The page renderer the stage is given. While a page's code loads it suspends, so that the stage
 * shows its own loading text around it.
 */
export function pageRenderer(
  table: Readonly<Record<string, PageEntry>>,
  modules: ModuleMap,
  modulesError: string,
): RenderPage {
  return (key, options) => {
    const entry = Object.hasOwn(table, key) ? table[key] : undefined;
    if (!entry) return SHELF_PAGE_KEYS.has(key) ? <EmptyCard title={ON_ITS_WAY.title} hint={ON_ITS_WAY.hint} /> : null;
    const Page = lazyPageOf(entry);
    const page = (
      <PageFailureBoundary>
        <Page {...options} />
      </PageFailureBoundary>
    );
    if (!entry.module) return page;
    return (
      <ModuleGate module={entry.module} modules={modules} modulesError={modulesError}>
        {page}
      </ModuleGate>
    );
  };
}
