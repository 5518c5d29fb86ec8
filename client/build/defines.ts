import type { BuildRecord } from '../core/config/build.ts';

/** The compile-time constants of the client (declared in core/config/buildGlobals.d.ts). */
export function clientDefines(record: BuildRecord, apiOrigin: string, downloadPage: string): Record<string, string> {
  return {
    __TEVRA_BUILD__: JSON.stringify(record),
    __TEVRA_API_ORIGIN__: JSON.stringify(apiOrigin),
    __TEVRA_DOWNLOAD_PAGE__: JSON.stringify(downloadPage),
  };
}
