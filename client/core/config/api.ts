const API_PATH = '/api/v1';

/** The host (or a test stand-in) may name the API origin at run time; the build's default stands otherwise. */
export function apiOrigin(): string {
  return window.__TEVRA_CONFIG__?.apiOrigin || __TEVRA_API_ORIGIN__;
}

export function apiBaseUrl(): string {
  return `${apiOrigin().replace(/\/+$/, '')}${API_PATH}`;
}
