import { adminApi } from './areas/admin';
import { boardApi } from './areas/board';
import { chatApi } from './areas/chat';
import { eventsApi } from './areas/events';
import { gameApi } from './areas/game';
import { focusApi } from './areas/focus';
import { modulesApi } from './areas/modules';
import { notesApi } from './areas/notes';
import { reviewApi } from './areas/review';
import { projectsApi } from './areas/projects';
import { routinesApi } from './areas/routines';
import { studyApi } from './areas/study';
import { voiceApi } from './areas/voice';
import { wishesApi } from './areas/wishes';

/**
 * The API catalogue: one named method per server operation, each a fixed method, path and body
 * over `apiRequest`. Every area keeps its methods and paths in its own file under `areas/`, merged
 * here. Conventions shared by all of them:
 * - JSON bodies use the server's member names; members not given are left out (`jsonRequest`).
 * - Path segments that come from user data are passed through `encodeURIComponent` where the
 *   server's route takes free text; a segment naming the signed-in user is `requireUserId()`.
 * - Query strings carry only the parameters that have values.
 * - Uploads send `FormData` (no JSON content type); downloads of media use `responseType` "blob".
 * - Long operations take the caller's abort `signal`.
 * Authentication calls go to the server directly (core/auth/authApi.ts), outside this catalogue.
 */
export const api = {
  ...modulesApi,
  ...adminApi,
  ...eventsApi,
  ...studyApi,
  ...boardApi,
  ...gameApi,
  ...focusApi,
  ...chatApi,
  ...voiceApi,
  ...notesApi,
  ...reviewApi,
  ...projectsApi,
  ...routinesApi,
  ...wishesApi,
};
