import type { ReactNode } from 'react';
import type { RenderPage } from '../pages/renderPage';
import type { ModuleMap } from '../root/modules';

/** What the stage hands the view of the Núcleo. */
export interface HomeOptions {
  go(route: string): void;
  /** Opens the assistant with a request. */
  ask(message: string): void;
}

/** What the app root gives the stage. */
export interface StageProps {
  renderPage: RenderPage;
  modules: ModuleMap;
  /** Empty unless the module check failed. */
  modulesError: string;
  adminAccess: boolean;
  /** The view of the Núcleo, the hub's centre. */
  home: (options: HomeOptions) => ReactNode;
  /** Shown over the stage while the user is inside. */
  overlay: ReactNode;
}
