/** Local storage: JSON of the signed-in user, the account whose local data the device holds. */
export const NOTES_USER_KEY = 'notes_user';
/** Local storage: an obsolete key, removed at every restore and sign-out. */
export const NOTES_TOKEN_KEY = 'notes_token';
/** Session storage of a support window: its session record as JSON. */
export const SUPPORT_SESSION_KEY = 'qv:support-session';
/** Session storage: when a page's code failed to load and the window reloaded itself (epoch ms). */
export const CHUNK_RELOAD_KEY = 'chunk_reload_v1';

/** Storage facade: a cached read's last good answer, under this prefix, the storage user id, ":" and the read's name. */
export const CACHED_READ_KEY_PREFIX = 'sistema_cache_v1:';
/** Stands for the storage user id in cached-read keys when nobody is signed in. */
export const ANONYMOUS_STORAGE_USER = 'anonymous';
