export interface BuildInfo {
  version: string;
  /** The source commit, followed by "-local" when the build had uncommitted changes. */
  revision: string;
  /** ISO date-time of the build. */
  builtAt: string;
}

export const BUILD: BuildInfo = __TEVRA_BUILD__;
