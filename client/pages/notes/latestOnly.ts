/**
 * Orders overlapping reads: each read takes a turn, and only the newest turn may apply its answer.
 * A slow answer for an earlier search text arriving after a later one is dropped, so the list
 * always belongs to the search the user sees in the field; reads are never delayed.
 */
export class LatestOnly {
  private newest = 0;

  /** Starts a read; the returned check says whether it is still the newest when its answer comes. */
  begin(): () => boolean {
    const turn = ++this.newest;
    return () => turn === this.newest;
  }
}
