import { Component } from 'react';
import type { ReactNode } from 'react';
import { errorText } from '../api/apiError';

export function BootFailure({ error }: { error: unknown }) {
  return (
    <p className="boot-failure" role="alert">
      Não foi possível iniciar o app: {errorText(error)}
    </p>
  );
}

/** Shows a failure while rendering the app the same way as a failure of the boot itself. */
export class BootFailureBoundary extends Component<{ children: ReactNode }, { error: unknown }> {
  override state: { error: unknown } = { error: null };

  static getDerivedStateFromError(error: unknown) {
    return { error };
  }

  override render() {
    return this.state.error ? <BootFailure error={this.state.error} /> : this.props.children;
  }
}
