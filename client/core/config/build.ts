/** What the client and "/build.json" say about the build that is running. */
export interface BuildRecord {
  version: string;
  /** The source commit, followed by "-local" when the build had uncommitted changes. */
  revision: string;
  /** ISO date-time of the build. */
  builtAt: string;
}

export const BUILD: BuildRecord = __TEVRA_BUILD__;
